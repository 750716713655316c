#!/bin/sh
# Installs the Debian packages the game, its tests and its tools need, and
# nothing when they are all present already. `install-deps.sh fuzz` adds the
# compiler and runtime the fuzzers are built with.
set -eu
PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-mixer-dev libjpeg62-turbo-dev libgif-dev
libpng-dev libfreetype-dev libfontconfig-dev fonts-arphic-uming libgtest-dev libbenchmark-dev
xvfb xdotool x11-utils imagemagick libssl-dev"
[ "${1:-}" = fuzz ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
  echo "velkaro: missing Debian packages:$missing; run 'sudo make deps' or install them with apt-get" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends $missing
