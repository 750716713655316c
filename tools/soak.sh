#!/bin/sh
# Soak: the built-in player plays two hours of game time (or UNTIL_MS) headless
# in the AddressSanitizer + UndefinedBehaviorSanitizer build, pressing F2 after
# every game over, and the run is checked:
#   - it ends with status 0 and no sanitizer report (leaks included);
#   - every new object got an id above all earlier ones;
#   - submarines never outnumber ten plus the kills of the game, and falling
#     mines never pass 27 (one drop per 120 ms at most, 3.2 s of fall);
#   - the resident memory at the end of the second hour is within 5 % of that at
#     the end of the first (medians of the last ten minutes' progress lines).
# Usage: tools/soak.sh [BUILD_DIR] (default build-soak); UNTIL_MS=600000 for a
# short run (the memory check needs two hours). Figures go to standard output;
# the progress lines stay in BUILD_DIR/soak-progress.log.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-soak}
until_ms=${UNTIL_MS:-7200000}
hour=3600000
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVELKARO_SANITIZE=ON -DVELKARO_DEVELOPER=ON
cmake --build "$build" --target velkaro-headless -j 2
log="$build/soak-progress.log"
started=$(date +%s)
status=0
# No quarantine of freed blocks, and free pages handed back every second, so
# that the resident memory follows what the game holds: with a quarantine the
# sanitizer's allocator alone grew by 7 to 15 % in the second hour. A use of a
# freed block is still reported until the block is reused; the test suite runs
# with the full quarantine.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=0:allocator_release_to_os_interval_ms=1000 \
  LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  nice -n 19 "$build/tools/headless/velkaro-headless" --autoplay --until "$until_ms" \
  --progress 60000 --record "$build/soak-record.txt" 2>"$log" || status=$?
wall=$(($(date +%s) - started))

fail() {
  echo "soak: $*" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "the run ended with status $status; see $log"
! grep -qE 'Sanitizer|runtime error' "$log" || fail "sanitizer report in $log"
last() { grep "^$1=" "$log" | tail -1 | cut -d= -f2; }
# The median resident memory of the progress lines in the ten minutes up to $1 ms:
# single samples move by several per cent with what the allocator holds just then.
rss_before() {
  awk -F= -v end="$1" '$1 == "time" { now = $2 }
    $1 == "rss_kb" && now > end - 600000 && now <= end { v[n++] = $2 }
    END { for (i = 0; i < n; i++) for (j = i + 1; j < n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
          if (n) print (n % 2 ? v[int(n / 2)] : int((v[n / 2 - 1] + v[n / 2]) / 2)) }' "$log"
}
[ "$(last time)" = "$until_ms" ] || fail "the run stopped early; see $log"
[ "$(last ids_increasing)" = 1 ] || fail "an object got an id that was not above all earlier ones"
[ "$(last ticks_over_submarine_bound)" = 0 ] || fail "more submarines than ten plus the kills"
[ "$(last peak_mines)" -le 27 ] || fail "$(last peak_mines) mines falling at once"

echo "game time: $until_ms ms, wall time: $wall s"
echo "games: $(last games), peak objects: $(last peak_objects) (submarines $(last peak_submarines)," \
  "mines $(last peak_mines), bullets $(last peak_bullets), explosions $(last peak_explosions))"
if [ "$until_ms" -ge $((2 * hour)) ]; then
  first=$(rss_before $hour)
  second=$(rss_before $((2 * hour)))
  echo "resident memory (median of the last ten minutes): ${first} kB in hour 1," \
    "${second} kB in hour 2"
  [ $((second * 100)) -le $((first * 105)) ] && [ $((second * 100)) -ge $((first * 95)) ] ||
    fail "resident memory moved by more than 5 % in the second hour"
fi
echo "soak: passed"
