/*
 * Holds the next grid tick of a fixed-period schedule in next_, which all three methods read and
 * only TakeDue and SkipBefore move. TakeDue caps catch-up by jumping past the oldest missed ticks,
 * and SkipBefore never moves past the first tick still to come.
 */
#include "stage/time/tick_schedule.h"

#include <algorithm>

namespace velkaro {

TickSchedule::TickSchedule(uint64_t firstTick, int periodMs, int mostCatchUp)
    : next_(firstTick),
      period_(static_cast<uint64_t>(periodMs)),
      mostCatchUp_(static_cast<uint64_t>(mostCatchUp)) {}

std::optional<uint64_t> TickSchedule::TakeDue(uint64_t now) {
  if (now < next_) return std::nullopt;
  // Example with period 5, next_ 1000, now 1112 and a cap of 20: due is 112/5+1 = 23, so next_
  // moves 3*5 to 1015. TakeDue returns 1015 and leaves next_ at 1020.
  const uint64_t due = (now - next_) / period_ + 1;
  if (due > mostCatchUp_) next_ += (due - mostCatchUp_) * period_;  // drop the oldest
  const uint64_t tick = next_;
  next_ += period_;
  return tick;
}

void TickSchedule::SkipBefore(uint64_t time, uint64_t now) {
  const uint64_t firstToCome = now < next_ ? next_ : FirstAtOrAfter(now + 1);
  next_ = std::max(next_, std::min(FirstAtOrAfter(time), firstToCome));
}

uint64_t TickSchedule::FirstAtOrAfter(uint64_t time) const {
  if (time <= next_) return next_;
  return next_ + (time - next_ + period_ - 1) / period_ * period_;
}

}  // namespace velkaro
