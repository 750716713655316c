#!/bin/sh
# The source release: OUT_DIR/velkaro-VERSION.tar.xz, made by git archive
# from the tag vVERSION (VERSION from project() in CMakeLists.txt) or, when
# that tag does not exist yet, from HEAD; and OUT_DIR/velkaro-VERSION.tar.xz.sha256
# for `sha256sum -c`. The tarball's bytes depend only on the tree archived:
# every file carries the commit's date, and xz runs single-threaded.
#   tools/make-dist.sh OUT_DIR
set -eu
out=${1:?usage: make-dist.sh OUT_DIR}
cd "$(dirname "$0")/.."
[ -e .git ] || { echo "velkaro: make dist needs the git repository (a tarball is made from it)" >&2; exit 1; }
version=$(sed -n 's/^project(velkaro VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "velkaro: no version in project() of CMakeLists.txt" >&2; exit 1; }
if git rev-parse -q --verify "refs/tags/v$version" >/dev/null; then
  ref=v$version
else
  ref=HEAD
  echo "velkaro: no tag v$version yet: the tarball is of HEAD ($(git rev-parse --short HEAD))"
  [ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "velkaro: uncommitted changes are not in it"
fi
name=velkaro-$version
mkdir -p "$out"
git archive --format=tar --prefix="$name/" "$ref" | xz -9 -T1 >"$out/$name.tar.xz"
(cd "$out" && sha256sum "$name.tar.xz" >"$name.tar.xz.sha256")
echo "velkaro: $out/$name.tar.xz ($ref, $(wc -c <"$out/$name.tar.xz") bytes)"
echo "velkaro: $out/$name.tar.xz.sha256: $(cut -d' ' -f1 "$out/$name.tar.xz.sha256")"
