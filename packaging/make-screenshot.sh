#!/bin/sh
# Makes the software centre's screenshot: the headless runner's built-in player
# in play at 12 s of game time, every pixel doubled as on a 2x desktop.
#   packaging/make-screenshot.sh [BUILD_DIR]   (a developer build; default build)
set -eu
build=${1:-build}
here=$(dirname "$0")
stage=$(mktemp "${TMPDIR:-/tmp}/velkaro-shot.XXXXXX.png")
trap 'rm -f "$stage"' EXIT
"$build/tools/headless/velkaro-headless" --autoplay --until 12010 --snapshot "12000=$stage" >/dev/null
convert "$stage" -filter point -resize 200% -strip "$here/screenshots/velkaro-play.png"
echo "$here/screenshots/velkaro-play.png"
