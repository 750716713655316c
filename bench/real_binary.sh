#!/bin/bash
# Measures the real game binary in its own private Xvfb: the time from process
# start to the first presented frame, the peak resident memory, and the CPU it
# uses over a stretch on the start screen and over a stretch of play with held
# keys, with the wake-ups per second (voluntary context switches) of both.
# Under Xvfb there is no GPU: the game draws with the CPU through the
# window surface. On X11 a third stretch measures the start screen with the
# window fully covered by another.
# With BENCH_DISPLAY=wayland the game is a native Wayland client of Weston
# (its X11 back end, inside the Xvfb, as tests/e2e/wayland_e2e_test.cpp runs
# it), still without a GPU; BENCH_WAYLAND_SCALE (default 1) sets the output's.
#   bench/real_binary.sh [path/to/velkaro] [seconds per stretch, default 20]
# PLAY_SECONDS=N makes the stretch of play N seconds instead (PLAY_SECONDS=2
# for a run about the start screen).
# The game reports its first present when VELKARO_FIRST_FRAME_REPORT is set
# (src/platform/main_loop.cpp); sound goes to SDL's dummy device.
set -eu
BINARY=${1:-build-bench/velkaro}
SECONDS_EACH=${2:-20}
PLAY_SECONDS=${PLAY_SECONDS:-$SECONDS_EACH}
STARTS=5  # start-up is measured over this many fresh starts; the median is reported
[ -x "$BINARY" ] || { echo "real_binary.sh: no executable $BINARY (run make bench first)" >&2; exit 1; }
for tool in Xvfb xdotool xdpyinfo import; do
  command -v $tool >/dev/null || { echo "real_binary.sh: $tool is missing (make deps)" >&2; exit 1; }
done

MODE=${BENCH_DISPLAY:-x11}
case "$MODE" in x11 | wayland) ;; *) echo "real_binary.sh: BENCH_DISPLAY is x11 or wayland" >&2; exit 1 ;; esac
WORK=$(mktemp -d /tmp/velkaro-real.XXXXXX)
XVFB_PID=""
GAME_PID=""
WESTON_PID=""
COVER_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "$COVER_PID" ] && kill "$COVER_PID" 2>/dev/null && wait "$COVER_PID" 2>/dev/null
  [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

# A display number no other server (nor the end-to-end test, :140-:199) uses.
for n in $(seq 200 239); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then DISPLAY_NUM=$n; break; fi
done
export DISPLAY=:${DISPLAY_NUM:?no free display between :200 and :239}
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
xdpyinfo >/dev/null 2>&1 || { echo "real_binary.sh: Xvfb did not start on $DISPLAY" >&2; exit 1; }
GAME_ENV=()
if [ "$MODE" = wayland ]; then
  mkdir -m 700 "$WORK/runtime"
  XDG_RUNTIME_DIR=$WORK/runtime weston --backend=x11-backend.so --socket=velkaro-bench \
    --idle-time=0 --width=1000 --height=700 --scale="${BENCH_WAYLAND_SCALE:-1}" >/dev/null 2>&1 &
  WESTON_PID=$!
  for _ in $(seq 300); do [ -e "$WORK/runtime/velkaro-bench" ] && break; sleep 0.05; done
  [ -e "$WORK/runtime/velkaro-bench" ] || { echo "real_binary.sh: Weston did not start" >&2; exit 1; }
  sleep 1  # the shell's panel comes up
  GAME_ENV=(-u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=velkaro-bench
    XDG_RUNTIME_DIR="$WORK/runtime")
fi

cpu_ticks() {  # utime + stime of a process, in clock ticks
  awk '{print $14 + $15}' "/proc/$1/stat"
}
main_thread_ticks() {  # the same for the game loop's thread alone
  awk '{print $14 + $15}' "/proc/$1/task/$1/stat"
}
# Nanoseconds on a CPU, summed over the threads alive now (schedstat's first
# field): exact where the clock ticks above are 10 ms grains, but a thread
# that ends takes its time with it, so only for a stretch in which no thread
# ends (the start screen, once the sound device has rested).
runtime_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {printf "%.0f", n}'
}
# Voluntary context switches: how often a thread went to sleep, and so woke
# up again. The main thread's count is the game loop's wake-ups; the sum over
# all threads adds the audio and other helper threads of the libraries.
wakeups_main() {
  awk '/^voluntary_ctxt_switches:/ {print $2}' "/proc/$1/status"
}
wakeups_all() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ {n += $2} END {print n}'
}
per_second() {  # count_before count_after t0 t1
  awk -v a="$1" -v b="$2" -v t0="$3" -v t1="$4" 'BEGIN {printf "%.1f", (b - a) / (t1 - t0)}'
}
hwm_kb() {
  awk '/^VmHWM:/ {print $2}' "/proc/$1/status"
}
stop_game() {
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}

# Starts the game and sets STARTUP_MS to the milliseconds from just before
# the start to its first presented frame, as the game reports it
# (VELKARO_FIRST_FRAME_REPORT). Not in a subshell: GAME_PID must stay set.
start_game() {
  local log=$WORK/stderr.$1 started shown
  started=$EPOCHREALTIME
  env "${GAME_ENV[@]}" VELKARO_FIRST_FRAME_REPORT=1 SDL_AUDIODRIVER=dummy "$BINARY" >/dev/null \
    2>"$log" &
  GAME_PID=$!
  for _ in $(seq 400); do grep -qs "first frame presented" "$log" && break; sleep 0.01; done
  shown=$(sed -n 's/^velkaro: first frame presented at //p' "$log")
  [ -n "$shown" ] || { echo "real_binary.sh: no first frame within 4 s" >&2; cat "$log" >&2; exit 1; }
  STARTUP_MS=$(awk -v a="$started" -v b="$shown" 'BEGIN {printf "%.1f", (b - a) * 1000}')
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

startups=""
for i in $(seq $STARTS); do
  start_game "$i"
  startups="$startups $STARTUP_MS"
  [ "$i" -lt $STARTS ] && stop_game
  sleep 0.3
done
first_frame_ms=$(echo $startups | tr ' ' '\n' | median)

# The start screen must really be showing: the red banner of the start screen.
if [ "$MODE" = wayland ]; then
  sleep 1
  WINDOW=root  # the compositor's window; keys go to the game, which has its focus
  import -window root "$WORK/start.png"
  red=$(convert "$WORK/start.png" txt:- | grep -c '#FF0000' || true)
else
  WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name Velkaro | head -1)
  import -window "$WINDOW" "$WORK/start.png"
  red=$(convert "$WORK/start.png" -crop 598x30+0+160 txt:- | grep -c '#FF0000' || true)
fi
[ "$red" -gt 100 ] || { echo "real_binary.sh: the start screen is not showing" >&2; exit 1; }

# Percent of one core used between two readings taken at wall times t0 and t1.
percent() {  # ticks_before ticks_after t0 t1
  awk -v a="$1" -v b="$2" -v t0="$3" -v t1="$4" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.2f", 100 * (b - a) / hz / (t1 - t0)}'
}

# The sound device rests after 3 s of silence: the stretch begins once it has.
sleep 4
before=$(cpu_ticks "$GAME_PID")
before_ns=$(runtime_ns "$GAME_PID")
before_main=$(main_thread_ticks "$GAME_PID")
woke_main=$(wakeups_main "$GAME_PID")
woke_all=$(wakeups_all "$GAME_PID")
t0=$EPOCHREALTIME
sleep "$SECONDS_EACH"
after=$(cpu_ticks "$GAME_PID")
after_main=$(main_thread_ticks "$GAME_PID")
after_ns=$(runtime_ns "$GAME_PID")
t1=$EPOCHREALTIME
idle_cpu=$(percent "$before" "$after" "$t0" "$t1")
idle_cpu_exact=$(awk -v a="$before_ns" -v b="$after_ns" -v t0="$t0" -v t1="$t1" \
  'BEGIN {printf "%.3f", 100 * (b - a) / 1e9 / (t1 - t0)}')
idle_cpu_main=$(percent "$before_main" "$after_main" "$t0" "$t1")
idle_wake_main=$(per_second "$woke_main" "$(wakeups_main "$GAME_PID")" "$t0" "$t1")
idle_wake_all=$(per_second "$woke_all" "$(wakeups_all "$GAME_PID")" "$t0" "$t1")

# X11: the start screen again, with another window covering the game's.
if [ "$MODE" = x11 ]; then
  xmessage -geometry 1024x768+0+0 "covering the game" >/dev/null 2>&1 &
  COVER_PID=$!
  sleep 1
  before=$(cpu_ticks "$GAME_PID")
  woke_main=$(wakeups_main "$GAME_PID")
  t0=$EPOCHREALTIME
  sleep "$SECONDS_EACH"
  after=$(cpu_ticks "$GAME_PID")
  t1=$EPOCHREALTIME
  covered_cpu=$(percent "$before" "$after" "$t0" "$t1")
  covered_wake_main=$(per_second "$woke_main" "$(wakeups_main "$GAME_PID")" "$t0" "$t1")
  kill "$COVER_PID" && wait "$COVER_PID" 2>/dev/null || true
  COVER_PID=""
  sleep 0.5
fi

# Play: F2, then the ship sails left and right with an arrow held while Space
# is held (its repeats drop mines); F2 again whenever a game has ended.
[ "$WINDOW" = root ] || xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
xdotool key F2
sleep 0.5
xdotool keydown space
before=$(cpu_ticks "$GAME_PID")
woke_main=$(wakeups_main "$GAME_PID")
woke_all=$(wakeups_all "$GAME_PID")
t0=$EPOCHREALTIME
end=$((SECONDS + PLAY_SECONDS))
direction=Left
while [ $SECONDS -lt $end ]; do
  xdotool keydown $direction
  sleep 2
  xdotool keyup $direction
  xdotool key F2  # starts a new game only when the last one has ended
  [ $direction = Left ] && direction=Right || direction=Left
done
after=$(cpu_ticks "$GAME_PID")
t1=$EPOCHREALTIME
play_wake_main=$(per_second "$woke_main" "$(wakeups_main "$GAME_PID")" "$t0" "$t1")
play_wake_all=$(per_second "$woke_all" "$(wakeups_all "$GAME_PID")" "$t0" "$t1")
# PLAY_SHOT=file.png keeps a picture of the game at the end of play, to check that it played.
[ -n "${PLAY_SHOT:-}" ] && import -window "$WINDOW" "$PLAY_SHOT"
play_cpu=$(percent "$before" "$after" "$t0" "$t1")
xdotool keyup space
peak_kb=$(hwm_kb "$GAME_PID")

echo "display=$MODE"
echo "first_frame_ms=$first_frame_ms (median of $STARTS starts:$startups)"
echo "peak_rss_mb=$(awk -v k="$peak_kb" 'BEGIN {printf "%.1f", k / 1024}')"
echo "cpu_start_screen_percent=$idle_cpu (over ${SECONDS_EACH} s; the game loop's thread alone $idle_cpu_main)"
echo "cpu_start_screen_runtime_percent=$idle_cpu_exact (over ${SECONDS_EACH} s, from every thread's schedstat)"
echo "cpu_play_percent=$play_cpu (over ${PLAY_SECONDS} s)"
echo "wakeups_start_screen_per_s=$idle_wake_main (main thread; all threads $idle_wake_all)"
echo "wakeups_play_per_s=$play_wake_main (main thread; all threads $play_wake_all)"
if [ "$MODE" = x11 ]; then
  echo "cpu_covered_percent=$covered_cpu (start screen, window fully covered, over ${SECONDS_EACH} s)"
  echo "wakeups_covered_per_s=$covered_wake_main (main thread)"
fi
