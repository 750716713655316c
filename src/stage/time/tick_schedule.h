#pragma once
// When the stage's 5 ms ticks fall due: on a grid of 5 ms steps from the
// first. Ticks missed while the host was held up (a slow present, a busy
// machine, a hidden browser tab) are made up, but only a few: after a long
// stall the oldest are dropped instead of racing to catch up. Ticks that
// would do nothing may be skipped, so an idle game sleeps instead of waking
// for each of them. Every host runs the game by this one schedule.

#include <cstdint>
#include <optional>

namespace velkaro {

// The stage timer's period.
inline constexpr int kTickMs = 5;

class TickSchedule {
 public:
  explicit TickSchedule(uint64_t firstTick, int periodMs = kTickMs, int mostCatchUp = 20);
  // The grid time of the oldest tick due by `now`, which the schedule then
  // moves past; nothing when no tick is due.
  std::optional<uint64_t> TakeDue(uint64_t now);
  // Drops the ticks due by `now` that come before `time`: they would do
  // nothing. Ticks still to come are kept (input may give them work).
  void SkipBefore(uint64_t time, uint64_t now);
  // The first tick of the grid at or after `time`, and not before the next
  // tick not yet taken.
  uint64_t FirstAtOrAfter(uint64_t time) const;
  // The next tick not yet taken (due already, or still to come).
  uint64_t NextTick() const { return next_; }

 private:
  uint64_t next_;
  uint64_t period_;
  uint64_t mostCatchUp_;
};

}  // namespace velkaro
