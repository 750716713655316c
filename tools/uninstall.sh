#!/bin/sh
# Undoes make install (tools/install.sh): removes every file that
# `cmake --install` listed in its manifest, under the same DESTDIR as the
# install (the manifest holds the paths without it), then the folders that
# install made and that are left empty, deepest first, then its records.
# A DESTDIR other than the install's is refused, and so is a manifest none of
# whose files is there: nothing is removed then.
#   DESTDIR=... tools/uninstall.sh BUILD_DIR/install_manifest.txt
set -eu
manifest=${1:?usage: uninstall.sh INSTALL_MANIFEST}
destdir=${DESTDIR:-}
records=$(dirname "$manifest")
if [ ! -f "$manifest" ]; then
  echo "velkaro: nothing to uninstall: $manifest not found (make install writes it)" >&2
  exit 1
fi
if [ -f "$records/install_destdir.txt" ]; then
  installed_under=$(cat "$records/install_destdir.txt")
  if [ "$installed_under" != "$destdir" ]; then
    echo "velkaro: $manifest was installed with DESTDIR='$installed_under', not '$destdir':" \
      "nothing removed (make uninstall DESTDIR='$installed_under')" >&2
    exit 1
  fi
fi
present=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then present=$((present + 1)); fi
done <"$manifest"
if [ "$present" -eq 0 ] && [ -s "$manifest" ]; then
  echo "velkaro: none of the files in $manifest is under DESTDIR='$destdir': nothing removed" >&2
  exit 1
fi
removed=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$destdir$file" ] || [ -L "$destdir$file" ]; then
    rm -f "$destdir$file"
    removed=$((removed + 1))
  fi
done <"$manifest"
folders=0
if [ -f "$records/install_folders.txt" ]; then
  while IFS= read -r dir; do
    [ -n "$dir" ] && rmdir "$dir" 2>/dev/null && folders=$((folders + 1))
  done <"$records/install_folders.txt"
fi
rm -f "$manifest" "$records/install_folders.txt" "$records/install_destdir.txt"
echo "velkaro: removed $removed installed files and $folders folders the install made"
