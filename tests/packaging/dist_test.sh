#!/bin/sh
# Checks the source release made by make dist as someone who downloads it
# would: the SHA-256 file verifies it, it unpacks into velkaro-VERSION/ with
# the files a build needs and nothing of a build or of git, and that folder
# configures, builds the game and its documents, and the game it built says
# its version. With FULL=1 the whole make test then runs inside it.
#   tests/packaging/dist_test.sh DIST_DIR
set -eu
dist=${1:?usage: dist_test.sh DIST_DIR}
tarball=$(ls "$dist"/velkaro-*.tar.xz)
name=$(basename "$tarball" .tar.xz)
version=${name#velkaro-}
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-dist.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "dist: FAILED: $*" >&2
  exit 1
}

(cd "$dist" && sha256sum -c --quiet "$name.tar.xz.sha256") || fail "the SHA-256 does not match"
tar -xJf "$tarball" -C "$work"
[ "$(ls "$work")" = "$name" ] || fail "the tarball does not unpack into $name/ alone: $(ls "$work")"
for file in CMakeLists.txt Makefile NEWS.md README.md LICENSE src/main.cpp packaging/releases.awk; do
  [ -f "$work/$name/$file" ] || fail "$file is missing"
done
for unwanted in .git build; do
  [ ! -e "$work/$name/$unwanted" ] || fail "$unwanted is in the tarball"
done

echo "dist: building $name as a player would (log: $work/build.log on failure)"
if ! (cd "$work/$name" && env -u MAKEFLAGS -u MAKELEVEL make build >"$work/build.log" 2>&1); then
  tail -n 40 "$work/build.log" >&2
  fail "make build failed in the unpacked tarball"
fi
said=$("$work/$name/build/velkaro" --version)
[ "$said" = "velkaro $version" ] || fail "the game built from it says '$said', not 'velkaro $version'"
if [ "${FULL:-0}" != 0 ]; then
  (cd "$work/$name" && env -u MAKEFLAGS -u MAKELEVEL make test) || fail "make test failed in the unpacked tarball"
fi
echo "dist: $name.tar.xz verifies, unpacks and builds; its game says '$said'"
