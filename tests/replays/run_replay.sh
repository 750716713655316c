#!/bin/sh
# Replays one script headless and compares its record with NAME.expected.
# The script's own comment lines say how long it runs ("# until MS") and
# whether the built-in player plays ("# autoplay").
# With UPDATE=1 the expected file is rewritten instead (commit it with a reason).
set -eu
headless=$1
script=$2
expected="${script%.script}.expected"
until=$(sed -n 's/^# *until *\([0-9][0-9]*\).*/\1/p' "$script" | head -n 1)
[ -n "$until" ] || { echo "$script: no '# until MS' line" >&2; exit 2; }
autoplay=""
grep -q '^# *autoplay' "$script" && autoplay="--autoplay"
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$headless" --script "$script" --until "$until" $autoplay --record "$actual"
if [ "${UPDATE:-0}" = 1 ]; then
  cp "$actual" "$expected"
  echo "updated $expected"
  exit 0
fi
if ! diff -u "$expected" "$actual"; then
  echo "replay $(basename "$script") differs from its expected record" >&2
  exit 1
fi
echo "replay $(basename "$script") matches its expected record"
