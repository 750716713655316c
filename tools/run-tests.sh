#!/bin/sh
# Runs ctest in BUILD_DIR and shows what a developer needs: the output of every
# failing test and ctest's closing summary ("N% tests passed, M tests failed
# out of T"). Passing and skipped tests' one-line results are left out
# (skipped ones are listed in the summary); VERBOSE=1 shows everything.
#   tools/run-tests.sh BUILD_DIR [ctest options]
set -eu
dir=$1
shift
cd "$dir"
if [ "${VERBOSE:-0}" != 0 ]; then
  exec ctest --output-on-failure "$@"
fi
status_file=$(mktemp "${TMPDIR:-/tmp}/velkaro-ctest.XXXXXX")
trap 'rm -f "$status_file"' EXIT
{
  status=0
  ctest --output-on-failure "$@" 2>&1 || status=$?
  echo "$status" >"$status_file"
} | awk '
  /^ *Start +[0-9]+: / { next }
  /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: .*[ .](Passed|\*\*\*Skipped) +[0-9.]+ sec$/ { next }
  { print; fflush() }'
exit "$(cat "$status_file")"
