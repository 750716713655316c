#!/bin/sh
# What `make install` puts, checked as a distribution would: exactly the
# expected files under PREFIX inside DESTDIR, each of them valid (desktop
# entry, AppStream metainfo, manual page, icons, changelog), one version
# everywhere, the release notes of NEWS.md in the metainfo and the changelog,
# `make uninstall` refusing another DESTDIR, then removing every file and
# every folder the install made, and none it did not make.
#   install_test.sh SOURCE_DIR BUILD_DIR VERSION APP_ID RELEASE_DATE BIN_DIR "ICON SIZES"
set -eu
src=$1 build=$2 version=$3 app_id=$4 release_date=$5 bin_dir=$6 icon_sizes=$7
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-install-test.XXXXXX")
manifest=$build/install_manifest.txt
# The build's own manifest (from a real make install) is kept aside and put back.
[ ! -f "$manifest" ] || cp -p "$manifest" "$work/kept-manifest"
cleanup() {
  rm -f "$manifest"
  [ ! -f "$work/kept-manifest" ] || cp -p "$work/kept-manifest" "$manifest"
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
check() { # check DESCRIPTION COMMAND...: counts and names a failed check
  what=$1
  shift
  if ! "$@" >"$work/out" 2>&1; then
    echo "FAILED: $what" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
  fi
}

prefix=/opt/velkaro-test
stage=$work/stage
root=$stage$prefix
# A folder of someone else's on the way, which make uninstall must keep.
mkdir -p "$stage/opt/other"
# Called from ctest, itself perhaps run by make: the nested make starts afresh.
env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s -C "$src" install BUILD="$build" \
  PREFIX="$prefix" DESTDIR="$stage" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAILED: make install" >&2; exit 1; }

{
  echo "$bin_dir/velkaro"
  echo share/applications/$app_id.desktop
  echo share/metainfo/$app_id.metainfo.xml
  echo share/man/man6/velkaro.6.gz
  echo share/doc/velkaro/copyright
  echo share/doc/velkaro/changelog.gz
  echo share/doc/velkaro/LICENSE
  echo share/doc/velkaro/README.md
  echo share/doc/velkaro/NEWS.md
  for size in $icon_sizes; do echo "share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
} | sort >"$work/expected"
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/installed"
check "make install puts exactly the expected files under PREFIX in DESTDIR" \
  diff -u "$work/expected" "$work/installed"
sed "s|^|$prefix/|" "$work/expected" >"$work/expected-manifest"
check "the install manifest lists every installed file (without DESTDIR)" \
  sh -c "sort '$manifest' | diff -u '$work/expected-manifest' -"
check "nothing is installed outside PREFIX" \
  sh -c "[ -z \"\$(find '$stage' ! -type d ! -path '$root/*')\" ]"

check "the installed velkaro --version prints its version $version" \
  sh -c "[ \"\$('$root/$bin_dir/velkaro' --version)\" = 'velkaro $version' ]"

desktop=$root/share/applications/$app_id.desktop
check "desktop-file-validate" desktop-file-validate "$desktop"
check "the desktop entry's icon and window class are the application id" \
  sh -c "grep -qx 'Icon=$app_id' '$desktop' && grep -qx 'StartupWMClass=$app_id' '$desktop'"

metainfo=$root/share/metainfo/$app_id.metainfo.xml
check "appstreamcli validate --pedantic --no-net runs" \
  sh -c "appstreamcli validate --pedantic --no-net '$metainfo' >'$work/appstream.log' 2>&1"
check "the metainfo has no error or warning" sh -c "! grep -E '^(E|W):' '$work/appstream.log'"
check "the metainfo's id, launchable, binary and release" sh -c "
  grep -q '<id>$app_id</id>' '$metainfo' &&
  grep -q '<launchable type=\"desktop-id\">$app_id.desktop</launchable>' '$metainfo' &&
  grep -q '<binary>velkaro</binary>' '$metainfo' &&
  grep -q '<release version=\"$version\" date=\"$release_date\">' '$metainfo'"
shot=$(sed -n 's|.*<image[^>]*>https://[^<]*/\([^/<]*\.png\)</image>.*|\1|p' "$metainfo")
shot_size=$(sed -n 's|.*<image[^>]* width="\([0-9]*\)" height="\([0-9]*\)".*|\1x\2|p' "$metainfo")
check "the screenshot $shot is kept in packaging/screenshots at ${shot_size}" \
  sh -c "[ -n '$shot' ] && [ \"\$(identify -format %wx%h '$src/packaging/screenshots/$shot')\" = '$shot_size' ]"

man_page=$root/share/man/man6/velkaro.6.gz
check "man renders the manual page without warnings" sh -c "
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l '$man_page' 2>'$work/man.err' >'$work/man.txt' &&
  [ ! -s '$work/man.err' ]"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS ENVIRONMENT "EXIT STATUS" FILES; do
  check "the manual page has $section" grep -q "^$section" "$work/man.txt"
done
for option in --help --version --fullscreen --window --scale --scale=N; do
  check "the manual page documents $option" grep -q -- "$option" "$work/man.txt"
done
check "the manual page names version $version" grep -q "Velkaro $version" "$work/man.txt"
for variable in GDK_SCALE SDL_VIDEODRIVER SDL_AUDIODRIVER; do
  check "the manual page's ENVIRONMENT names $variable" \
    sh -c "sed -n '/^ENVIRONMENT/,/^EXIT STATUS/p' '$work/man.txt' | grep -q '$variable'"
done

for size in $icon_sizes; do
  icon=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
  check "icon $size is a ${size}x$size PNG" \
    sh -c "[ \"\$(identify -format %m:%wx%h '$icon')\" = 'PNG:${size}x$size' ]"
done

check "the changelog is for velkaro $version" \
  sh -c "gzip -dc '$root/share/doc/velkaro/changelog.gz' | head -n 1 | grep -q '^velkaro ($version) '"
check "NEWS.md begins with release $version of $release_date" \
  sh -c "grep -m 1 '^## ' '$src/NEWS.md' | grep -qx '## $version ($release_date)'"
# Every release's notes are carried over: as many changelog entries and
# metainfo releases as NEWS.md has, and each of its items in both.
releases=$(grep -c '^## ' "$src/NEWS.md")
gzip -dc "$root/share/doc/velkaro/changelog.gz" >"$work/changelog"
check "the changelog has one entry per release in NEWS.md ($releases)" \
  sh -c "[ \"\$(grep -c '^velkaro (' '$work/changelog')\" = $releases ]"
check "the metainfo has one release per release in NEWS.md ($releases)" \
  sh -c "[ \"\$(grep -c '<release ' '$metainfo')\" = $releases ]"
sed -n 's/^- \(.\{1,40\}\).*/\1/p' "$src/NEWS.md" | tr -d '`' >"$work/items"
check "NEWS.md has items" test -s "$work/items"
while IFS= read -r item; do
  check "the metainfo carries the item '$item...'" grep -qF "<li>$item" "$metainfo"
  check "the changelog carries the item '$item...'" \
    sh -c "tr '\n' ' ' <'$work/changelog' | sed 's/  */ /g' | grep -qF '* $item'"
done <"$work/items"
check "the changelog's entry is dated $release_date" \
  sh -c "grep -q \"^ -- .*  \$(date -u -R -d '$release_date 12:00')\\\$\" '$work/changelog'"

uninstall() { env -u MAKEFLAGS -u MAKELEVEL -u MFLAGS make -s -C "$src" uninstall BUILD="$build" "$@"; }
if uninstall DESTDIR="$work/elsewhere" >"$work/refused.log" 2>&1; then
  echo "FAILED: make uninstall accepted a DESTDIR other than the install's" >&2
  failures=$((failures + 1))
fi
check "a refused uninstall removes nothing and keeps the manifest" \
  sh -c "[ -f '$manifest' ] && [ -f '$root/$bin_dir/velkaro' ]"
uninstall DESTDIR="$stage" >"$work/uninstall.log" 2>&1 ||
  { cat "$work/uninstall.log" >&2; failures=$((failures + 1)); }
check "make uninstall leaves no installed file" sh -c "[ -z \"\$(find '$stage' -type f -o -type l)\" ]"
check "make uninstall removes the folders the install made and keeps the others" \
  sh -c "[ \"\$(cd '$stage' && find . -type d | sort | tr '\n' ' ')\" = '. ./opt ./opt/other ' ]"
check "make uninstall removes its manifest" sh -c "[ ! -e '$manifest' ]"

[ "$failures" -eq 0 ] || { echo "$failures checks failed" >&2; exit 1; }
echo "install, metadata and uninstall checks passed"
