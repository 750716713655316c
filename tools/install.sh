#!/bin/sh
# make install: `cmake --install` of BUILD_DIR under PREFIX inside DESTDIR,
# recording beside cmake's own manifest (BUILD_DIR/install_manifest.txt, the
# files without DESTDIR) what make uninstall needs to undo it exactly:
#   BUILD_DIR/install_destdir.txt  the DESTDIR the files went under
#   BUILD_DIR/install_folders.txt  the folders the install made (they did not
#                                  exist before), deepest first
# A second install under the same DESTDIR keeps the folders the first made.
#   DESTDIR=... tools/install.sh BUILD_DIR PREFIX
set -eu
build=${1:?usage: install.sh BUILD_DIR PREFIX}
prefix=${2:?usage: install.sh BUILD_DIR PREFIX}
destdir=${DESTDIR:-}
root=$destdir$prefix
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Every folder there is now on the way to PREFIX and inside it.
{
  dir=$root
  while [ "$dir" != / ] && [ "$dir" != . ]; do
    [ -d "$dir" ] && echo "$dir"
    dir=$(dirname "$dir")
  done
  [ -d "$root" ] && find "$root" -type d
} | sort -u >"$work/before"

DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix"

# The folders above each installed file that were not there before.
while IFS= read -r file || [ -n "$file" ]; do
  dir=$(dirname "$destdir$file")
  while [ "$dir" != / ] && [ "$dir" != . ] && ! grep -qxF "$dir" "$work/before"; do
    echo "$dir"
    dir=$(dirname "$dir")
  done
done <"$build/install_manifest.txt" >"$work/made"
if [ -f "$build/install_folders.txt" ] && [ -f "$build/install_destdir.txt" ] &&
  [ "$(cat "$build/install_destdir.txt")" = "$destdir" ]; then
  cat "$build/install_folders.txt" >>"$work/made"
fi
sort -u -r "$work/made" >"$build/install_folders.txt"
printf '%s\n' "$destdir" >"$build/install_destdir.txt"
