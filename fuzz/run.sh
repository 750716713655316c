#!/bin/sh
# Runs every fuzzer for SECONDS seconds, one after the other at the lowest
# priority, and fails on the first finding. Usage: fuzz/run.sh BUILD_DIR SECONDS
# Each fuzzer grows its own corpus under BUILD_DIR/found/<name>, starting from
# the seeds in fuzz/, the game's own assets and tests/data/malformed; a crash
# or hang is written to BUILD_DIR/findings/ (add it under tests/data/malformed
# with a test that decodes it, once fixed).
set -eu
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
mkdir -p "$build/findings" "$build/seeds/sound" "$build/seeds/pictures"
cp "$build"/assets/*.wav "$build/seeds/sound/"
cp "$build"/assets/*.gif "$build"/assets/*.jpg "$build"/assets/*.bmp "$build"/assets/*.png \
  "$build/seeds/pictures/"

run() {
  name=$1
  shift
  mkdir -p "$build/found/$name"
  echo "== $name: $seconds s"
  nice -n 19 "$build/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
    "$build/found/$name" "$@" >"$build/$name.log" 2>&1 || {
    tail -40 "$build/$name.log"
    echo "fuzz: $name found a fault; the input is in $build/findings/" >&2
    exit 1
  }
  grep -E '^#[0-9]+[[:space:]]+DONE' "$build/$name.log" | tail -1
  grep -E '^stat::number_of_executed_units' "$build/$name.log"
}

run decode_fuzzer "$root/fuzz/corpus" "$build/seeds/pictures" "$root/tests/data/malformed"
run sound_fuzzer "$root/fuzz/corpus-sound" "$build/seeds/sound"
run text_fuzzer "$root/fuzz/corpus-text"
