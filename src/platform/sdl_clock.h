#pragma once
// The millisecond clock of the running game.

#include "game/door.h"

namespace velkaro::platform {

class SdlClock : public Clock {
 public:
  SdlClock();
  // SDL's ticks plus the machine's uptime at start: a large, never-zero count
  // like a system tick count, so random seeds differ from run to run.
  uint64_t NowMs() const override;

 private:
  uint64_t offset_;
};

}  // namespace velkaro::platform
