#!/bin/sh
# Checks that the Debian package comes out the same bytes when built again
# from scratch in a build folder of its own (both take SOURCE_DATE_EPOCH from
# the last commit, as make package does). The first is the package already
# in FIRST_BUILD_DIR (make package-reproducible makes it up to date first;
# in CI, make package-check built it from scratch moments before), else one
# made from scratch; the second is always made from scratch. On a difference
# it names the members that differ.
#   tests/packaging/reproducible_test.sh FIRST_BUILD_DIR SECOND_BUILD_DIR
set -eu
first=${1:?usage: reproducible_test.sh FIRST_BUILD_DIR SECOND_BUILD_DIR}
second=${2:?usage: reproducible_test.sh FIRST_BUILD_DIR SECOND_BUILD_DIR}
build_from_scratch() {
  rm -rf "$1"
  echo "reproducible: make package PACKAGE_BUILD=$1"
  make -s package PACKAGE_BUILD="$1" >/dev/null
}
ls "$first"/velkaro_*.deb >/dev/null 2>&1 || build_from_scratch "$first"
build_from_scratch "$second"
a=$(ls "$first"/velkaro_*.deb)
b=$(ls "$second"/velkaro_*.deb)
if cmp -s "$a" "$b"; then
  echo "reproducible: $(basename "$a") built twice: the same $(wc -c <"$a") bytes, sha256 $(sha256sum <"$a" | cut -c1-16)..."
  exit 0
fi
echo "reproducible: FAILED: $a and $b differ" >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-repro.XXXXXX")
trap 'rm -rf "$work"' EXIT
for side in a b; do
  deb=$a
  [ "$side" = a ] || deb=$b
  mkdir -p "$work/$side"
  dpkg-deb -R "$deb" "$work/$side"
  dpkg-deb -c "$deb" >"$work/$side.list"
done
diff -u "$work/a.list" "$work/b.list" >&2 || true
diff -r "$work/a" "$work/b" >&2 || true
exit 1
