#pragma once
// When the stage's 5 ms ticks fall due. Ticks missed while the program was
// held up (a slow present, a busy machine) are made up, but only a few: after
// a long stall the schedule starts afresh instead of racing to catch up.

#include <cstdint>

namespace velkaro::platform {

class TickSchedule {
 public:
  TickSchedule(uint64_t start, int periodMs = 5, int mostCatchUp = 20);
  // The number of ticks to run at `now`; the schedule moves past them.
  int Due(uint64_t now);
  // Milliseconds from `now` until the next tick falls due (0 if it has).
  uint64_t WaitMs(uint64_t now) const { return next_ > now ? next_ - now : 0; }

 private:
  uint64_t next_;
  uint64_t period_;
  uint64_t mostCatchUp_;
};

}  // namespace velkaro::platform
