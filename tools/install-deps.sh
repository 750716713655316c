#!/bin/sh
# Installs the Debian packages a kind of build needs, group by group, and
# nothing when they are all present already.
#
#   install-deps.sh [GROUP...]      GROUP: player (always), developer, package, package-check,
#                                   fuzz, web
#
# Each group that lacks something gets one line saying what it is for. As root
# the missing packages are installed quietly (apt and dpkg write to a log that
# is shown only when they fail); as another user the script only names them.
set -eu

group_packages() {
  case "$1" in
  player) echo "cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libjpeg62-turbo-dev
    libgif-dev libpng-dev libfreetype-dev libfontconfig-dev libx11-dev libwayland-dev fonts-arphic-uming" ;;
  developer) echo "libgtest-dev libbenchmark-dev libssl-dev xvfb xdotool x11-utils x11-xserver-utils weston imagemagick
    appstream desktop-file-utils openbox fonts-droid-fallback pulseaudio pulseaudio-utils
    clang-format clang-tidy" ;;
  package) echo "dpkg-dev file" ;;
  package-check) echo "lintian xvfb xdotool x11-utils imagemagick" ;;
  fuzz) echo "clang libclang-rt-14-dev" ;;
  # npm comes with some builds of nodejs (which then conflict with Debian's
  # npm package): asked for only when no npm is installed.
  web) echo "emscripten binaryen node-acorn nodejs chromium
    $(command -v npm >/dev/null 2>&1 || echo npm)" ;;
  *) echo "velkaro: unknown package group '$1' (player, developer, package, package-check, fuzz, web)" >&2
     exit 2 ;;
  esac
}

group_purpose() {
  case "$1" in
  player) echo "the compiler, the game's libraries and its text face, to build and play" ;;
  developer) echo "GoogleTest, Google Benchmark, OpenSSL, Xvfb, xrdb, Weston, ImageMagick, openbox, a digit-less Chinese face, pulseaudio, clang-format and clang-tidy, for the tests, benchmarks, headless runner and metadata checks" ;;
  package) echo "dpkg-dev, to make the Debian package" ;;
  package-check) echo "lintian and Xvfb, to check the Debian package and run it" ;;
  fuzz) echo "clang and its sanitizer runtime, for the fuzzers" ;;
  web) echo "emscripten, node, npm and chromium, for the browser build and its tests" ;;
  esac
}

missing_of() {
  missing=""
  for p in $(group_packages "$1"); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $p"
  done
  echo "${missing# }"
}

# Runs apt-get quietly; its whole output is shown only when it fails.
quiet_apt() {
  if ! apt-get -q -o Dpkg::Use-Pty=0 -o APT::Color=0 "$@" >>"$log" 2>&1; then
    cat "$log" >&2
    echo "velkaro: apt-get $* failed (log above, kept in $log)" >&2
    exit 1
  fi
}

groups="player"
for g in "$@"; do
  group_packages "$g" >/dev/null
  [ "$g" = player ] || groups="$groups $g"
done

if [ "$(id -u)" -ne 0 ]; then
  status=0
  for g in $groups; do
    missing=$(missing_of "$g")
    [ -z "$missing" ] && continue
    echo "velkaro: missing for $(group_purpose "$g"): $missing" >&2
    status=1
  done
  [ "$status" -eq 0 ] || echo "velkaro: run 'sudo sh tools/install-deps.sh $*' or install them with apt-get" >&2
  exit "$status"
fi

export DEBIAN_FRONTEND=noninteractive
log=$(mktemp "${TMPDIR:-/tmp}/velkaro-deps.XXXXXX")
updated=no
for g in $groups; do
  missing=$(missing_of "$g")
  [ -z "$missing" ] && continue
  echo "velkaro: installing $(group_purpose "$g"): $missing"
  if [ "$updated" = no ]; then
    quiet_apt update
    updated=yes
  fi
  # shellcheck disable=SC2086 # one word per package
  quiet_apt install -y --no-install-recommends $missing
done
rm -f "$log"
