#!/bin/sh
# Runs a configure or build step of make build / make run with one line on
# the console: "velkaro: WHAT", followed while it runs by the build's
# percentage ([ 42%] in CMake's output) on the same line. The whole output
# goes to LOG, which is named, with the errors in it, when the step fails.
# VERBOSE=1 shows the whole output instead.
#   tools/quietly.sh LOG WHAT COMMAND [ARG...]
set -eu
logfile=$1
what=$2
shift 2
if [ "${VERBOSE:-0}" != 0 ]; then
  exec "$@"
fi
mkdir -p "$(dirname "$logfile")"
status=$(mktemp "${TMPDIR:-/tmp}/velkaro-step.XXXXXX")
trap 'rm -f "$status"' EXIT
printf 'velkaro: %s' "$what"
echo "== $what: $*" >>"$logfile"
{
  code=0
  "$@" 2>&1 || code=$?
  echo "$code" >"$status"
} | awk -v logfile="$logfile" -v what="$what" '
  { print >>logfile; fflush(logfile) }
  match($0, /^\[ *[0-9]+%\]/) {
    percent = substr($0, RSTART + 1, RLENGTH - 3)
    gsub(/ /, "", percent)
    if (percent != shown) {
      printf "\rvelkaro: %s: %s%%", what, percent
      fflush()
      shown = percent
    }
  }'
code=$(cat "$status")
if [ "$code" -ne 0 ]; then
  echo
  grep -E -m 20 '(error|Error|ERROR)' "$logfile" >&2 || true
  echo "velkaro: $what failed (status $code); the whole output is in $logfile" >&2
  exit "$code"
fi
echo
