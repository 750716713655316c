#!/bin/sh
# Every C++ file of the project as .clang-format lays it out.
#
#   format.sh          lists each file that differs and fails
#   format.sh --fix    rewrites those files in place (make format)
set -eu
cd "$(dirname "$0")/../.."
command -v clang-format >/dev/null ||
  { echo "velkaro: clang-format is missing (sh tools/install-deps.sh developer)" >&2; exit 1; }

# The tracked files in a checkout; every C++ file of the tree in an unpacked
# source release, which has no git.
files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.cpp' '*.h'
  else
    find src tools tests bench fuzz assets -name '*.cpp' -o -name '*.h'
  fi
}

if [ "${1:-}" = --fix ]; then
  files | xargs clang-format -i
  exit 0
fi
differ=""
for f in $(files); do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differ="$differ $f"
done
if [ -n "$differ" ]; then
  echo "velkaro: these files differ from .clang-format (make format fixes them):" >&2
  for f in $differ; do echo "  $f" >&2; done
  exit 1
fi
echo "format: every C++ file matches .clang-format"
