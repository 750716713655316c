#pragma once
// The millisecond clock of the running game.

#include "stage/clock.h"

namespace velkaro::platform {

class SdlClock : public Clock {
 public:
  SdlClock();
  // SDL's ticks plus the machine's uptime at start: a large, never-zero count
  // like a system tick count, so random seeds differ from run to run.
  uint64_t NowMs() const override;
  // While pinned, the clock shows the time of the tick being run: a tick
  // made up after a sleep sees the time it fell due, as it would have.
  void Pin(uint64_t ms) { pinned_ = ms; }
  void Unpin() { pinned_ = 0; }

 private:
  uint64_t offset_;
  uint64_t pinned_ = 0;
};

}  // namespace velkaro::platform
