#!/bin/sh
# Plays explosions through the game's real sound player for SECONDS while
# two busy loops keep both cores of a small machine loaded, records what
# reaches the speakers and counts the silent gaps in it (both channels at 0
# for 5 ms or more while sounds overlap: the device ran dry).
#
#   tools/sound_probe/under_load.sh PROBE [SECONDS] [pulse|disk|pacat:MS]
#
# PROBE is build/tools/sound_probe/velkaro_sound_probe. `pulse` (the default)
# starts a private pulseaudio with a null sink and records its monitor with
# parec; `disk` lets SDL's disk driver write the mix; `pacat:MS` records,
# for comparison, pulseaudio's own client playing noise at a latency of MS
# milliseconds on the same server. One explosion starts every 500 ms, so six
# always overlap and any silence is a gap. LOAD=0 leaves the busy loops out;
# PULSE_FLAGS adds options to the server.
set -eu
probe=$(realpath "$1")
seconds=${2:-90}
mode=${3:-pulse}
work=$(mktemp -d)
busy=""
server=""
recorder=""
cleanup() {
  for pid in $busy $recorder $server; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

if [ "${LOAD:-1}" != 0 ]; then
  for _ in 1 2; do
    sh -c 'while :; do :; done' &
    busy="$busy $!"
  done
fi

if [ "$mode" = disk ]; then
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" "$probe" stream "$seconds" 500
else
  mkdir -p "$work/home"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work" PULSE_SERVER="unix:$work/native"
  # shellcheck disable=SC2086  # PULSE_FLAGS is a list of options
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    ${PULSE_FLAGS:-} -L "module-null-sink sink_name=probe rate=44100" \
    -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" \
    >"$work/server.log" 2>&1 &
  server=$!
  tries=0
  until pactl info >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { cat "$work/server.log" >&2; exit 1; }
    sleep 0.05
  done
  parec -d probe.monitor --raw --format=s16le --rate=44100 --channels=2 >"$work/mix.raw" &
  recorder=$!
  sleep 0.5
  case $mode in
    pacat:*)
      head -c $((seconds * 44100 * 4)) /dev/urandom |
        pacat --raw --format=s16le --rate=44100 --channels=2 --latency-msec="${mode#pacat:}"
      ;;
    *) SDL_AUDIODRIVER=pulseaudio "$probe" stream "$seconds" 500 ;;
  esac
  kill "$recorder"
  wait "$recorder" 2>/dev/null || true
  recorder=""
fi
"$probe" analyse "$work/mix.raw"
