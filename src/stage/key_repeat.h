#pragma once
// A held button that presses its key again the way a keyboard's auto-repeat
// does: first after half a second, then about thirty times a second. Every
// host that turns a held button into repeated key-downs (a gamepad's A, a
// touch button, the headless runner's keyboard) repeats at this one rate.

#include <cstdint>
#include <optional>

namespace velkaro {

class KeyRepeat {
 public:
  static constexpr uint64_t kDelayMs = 500;
  static constexpr uint64_t kIntervalMs = 33;

  // The button went down at `now`: the first repeat falls kDelayMs later.
  void Start(uint64_t now) { next_ = now + kDelayMs; }
  void Stop() { next_.reset(); }
  bool Running() const { return next_.has_value(); }
  std::optional<uint64_t> NextAt() const { return next_; }

  // How many repeats fell due by `now`. A stalled host catches up on a few,
  // not on a burst of them: past three, the rest are dropped.
  int TakeDue(uint64_t now) {
    int due = 0;
    for (; next_ && *next_ <= now; ++due) {
      if (due == 3) {
        next_ = now + kIntervalMs;
        return due;
      }
      *next_ += kIntervalMs;
    }
    return due;
  }

 private:
  std::optional<uint64_t> next_;
};

}  // namespace velkaro
