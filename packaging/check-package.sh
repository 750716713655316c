#!/bin/sh
# Checks the Debian package as a distribution and a player would meet it
# (run as root, on a machine where installing and removing it is harmless):
#   1. lintian reports nothing, pedantic and informational tags included;
#   2. dpkg -i installs it and apt-get -f install brings its dependencies;
#   3. the installed game starts under a private Xvfb: its window appears with
#      the application id as its class, a screenshot of its start screen is
#      kept in BUILD_DIR/installed-start.png, and Esc closes it with status 0;
#   4. dpkg -r removes it, and no file it installed is left.
#   packaging/check-package.sh BUILD_DIR
set -eu
build=${1:?usage: check-package.sh BUILD_DIR}
app_id=example.morvane.Velkaro
deb=$(ls "$build"/velkaro_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "check-package: no velkaro_*.deb in $build (make package)" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "check-package: installs the package, so it runs as root" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/velkaro-pkgcheck.XXXXXX")
xvfb_pid=""
game_pid=""
installed=no
# A check that fails half-way still leaves the machine as it found it.
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ "$installed" = no ] || dpkg -r velkaro >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "check-package: $*" >&2
  exit 1
}
step() { echo "check-package: $*"; }

step "lintian $(basename "$deb")"
lintian --pedantic --info --fail-on error,warning,info,pedantic "$deb" ||
  fail "lintian reports tags (above)"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-arphic-uming libsdl2-2.0-0 libsdl2-mixer-2.0-0 libfreetype6 libfontconfig1; do
  echo "$depends" | grep -q "\b$needed\b" || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' >"$work/files"
grep -qx /usr/games/velkaro "$work/files" || fail "the package has no /usr/games/velkaro"

step "dpkg -i, then apt-get -f install for its dependencies"
export DEBIAN_FRONTEND=noninteractive
installed=yes
if ! dpkg -i "$deb" >"$work/dpkg.log" 2>&1; then
  apt-get -q -o Dpkg::Use-Pty=0 -f install -y >>"$work/dpkg.log" 2>&1 ||
    { cat "$work/dpkg.log"; fail "its dependencies could not be installed"; }
fi
dpkg-query -W -f='${Status}' velkaro | grep -q "install ok installed" ||
  { cat "$work/dpkg.log"; fail "velkaro is not installed after dpkg -i"; }

version=$(dpkg-deb -f "$deb" Version)
[ "$(/usr/games/velkaro --version)" = "velkaro $version" ] ||
  fail "/usr/games/velkaro --version says '$(/usr/games/velkaro --version)', the package is $version"

step "starting /usr/games/velkaro under a private Xvfb"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
/usr/games/velkaro >"$work/game.log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log"; fail "the game exited at start"; }
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/game.log"; fail "no window of the game appeared in 10 s"; }
sleep 1  # the start screen is drawn once the window is mapped
xwininfo -id "$window" | grep -q "Map State: IsViewable" || fail "the window is not viewable"
xprop -id "$window" WM_CLASS | grep -q "\"$app_id\"" ||
  fail "window class is not $app_id: $(xprop -id "$window" WM_CLASS)"
import -window "$window" "$build/installed-start.png"
colours=$(convert "$build/installed-start.png" -format %k info:)
size=$(convert "$build/installed-start.png" -format %wx%h info:)
[ "$colours" -ge 16 ] || fail "the start screen has only $colours colours: nothing drawn?"
step "window $size with $colours colours, class $app_id: $build/installed-start.png"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "Esc ended the game with status $status"; }

step "dpkg -r velkaro"
dpkg -r velkaro >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r failed"; }
installed=no
state=$(dpkg-query -W -f='${Status}' velkaro 2>/dev/null) || state=""
case "$state" in
"" | *not-installed) ;;
*) fail "dpkg still knows velkaro as '$state'" ;;
esac
left=0
while read -r file; do
  if [ -e "$file" ] || [ -L "$file" ]; then
    echo "check-package: left after removal: $file" >&2
    left=$((left + 1))
  fi
done <"$work/files"
[ "$left" -eq 0 ] || fail "$left installed files are left after dpkg -r"
step "passed: $(wc -l <"$work/files") files installed and removed again"
