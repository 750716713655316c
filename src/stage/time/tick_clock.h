#pragma once
// The clock the game sees: the host's, except while a tick runs, when it
// shows the time that tick fell due. A tick made up after a sleep or a stall
// then sees the time it would have seen had the host woken for it.

#include <cstdint>

#include "stage/time/clock.h"

namespace velkaro {

class TickClock : public Clock {
 public:
  explicit TickClock(const Clock& host) : host_(host) {}
  uint64_t NowMs() const override { return pinned_ ? pinned_ : host_.NowMs(); }
  void Pin(uint64_t ms) { pinned_ = ms; }
  void Unpin() { pinned_ = 0; }

 private:
  const Clock& host_;
  uint64_t pinned_ = 0;
};

}  // namespace velkaro
