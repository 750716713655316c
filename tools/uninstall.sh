#!/bin/sh
# Removes every file that `cmake --install` listed in its manifest (paths
# already carry the DESTDIR they were installed under), and the manifest.
# Folders are left: they may hold other programs' files.
#   tools/uninstall.sh BUILD_DIR/install_manifest.txt
set -eu
manifest=${1:?usage: uninstall.sh INSTALL_MANIFEST}
if [ ! -f "$manifest" ]; then
  echo "velkaro: nothing to uninstall: $manifest not found (make install writes it)" >&2
  exit 1
fi
removed=0
while IFS= read -r file || [ -n "$file" ]; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    rm -f "$file"
    removed=$((removed + 1))
  fi
done <"$manifest"
rm -f "$manifest"
echo "velkaro: removed $removed installed files"
