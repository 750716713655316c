#!/bin/sh
# Removes every file that `cmake --install` listed in its manifest, under the
# same DESTDIR as the install (the manifest holds the paths without it), and
# then the manifest. Folders are left: they may hold other programs' files.
#   DESTDIR=... tools/uninstall.sh BUILD_DIR/install_manifest.txt
set -eu
manifest=${1:?usage: uninstall.sh INSTALL_MANIFEST}
destdir=${DESTDIR:-}
if [ ! -f "$manifest" ]; then
  echo "velkaro: nothing to uninstall: $manifest not found (make install writes it)" >&2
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
rm -f "$manifest"
echo "velkaro: removed $removed installed files"
