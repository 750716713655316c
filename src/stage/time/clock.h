#pragma once
// Time comes from outside the engine, so that tests and tools drive it with
// a virtual clock.

#include <cstdint>

namespace velkaro {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds; never 0 (0 means "no time set" inside the engine).
  virtual uint64_t NowMs() const = 0;
};

// A clock that moves only when told: for tests and the headless runner.
class ManualClock : public Clock {
 public:
  explicit ManualClock(uint64_t start = 1000000) : now_(start) {}
  uint64_t NowMs() const override { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }
  void Set(uint64_t ms) { now_ = ms; }

 private:
  uint64_t now_;
};

}  // namespace velkaro
