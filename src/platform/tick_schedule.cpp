/*
 * Counts fixed-period ticks against a millisecond clock. The first tick falls one period after
 * `start`, and Due moves next_ past every tick it hands out.
 */
#include "platform/tick_schedule.h"

namespace velkaro::platform {

TickSchedule::TickSchedule(uint64_t start, int periodMs, int mostCatchUp)
    : next_(start + static_cast<uint64_t>(periodMs)),
      period_(static_cast<uint64_t>(periodMs)),
      mostCatchUp_(static_cast<uint64_t>(mostCatchUp)) {}

int TickSchedule::Due(uint64_t now) {
  if (now < next_) return 0;
  // With period 5, next_ 100 and now 112, due is 12 / 5 + 1 = 3 (the ticks at 100, 105 and 110),
  // and next_ becomes 115.
  uint64_t due = (now - next_) / period_ + 1;
  // After a long stall only mostCatchUp ticks run. The next tick is then set a full period from
  // now, and the rest are dropped.
  if (due > mostCatchUp_) {
    next_ = now + period_;
    return static_cast<int>(mostCatchUp_);
  }
  next_ += due * period_;
  return static_cast<int>(due);
}

}  // namespace velkaro::platform
