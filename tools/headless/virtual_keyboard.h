#pragma once
// A keyboard for headless runs: held keys as the stage sees them, and the
// key-down events a real keyboard sends, auto-repeat included.

#include <cstdint>
#include <set>
#include <vector>

#include "game/door.h"

namespace velkaro::headless {

class VirtualKeyboard {
 public:
  static constexpr uint64_t kRepeatDelayMs = KeyRepeat::kDelayMs;
  static constexpr uint64_t kRepeatPeriodMs = KeyRepeat::kIntervalMs;

  bool IsDown(int key) const { return held_.count(key) != 0; }
  // The held keys as the stage's tick takes them.
  HeldKeys Held() const;
  // A key goes down at `now`: its first key-down event is due now.
  void Down(int key, uint64_t now);
  void Up(int key);
  // The key-down events due up to and including `now`, oldest first. Like a
  // real keyboard, only the key pressed last repeats while it is held.
  std::vector<int> TakeDueEvents(uint64_t now);
  // Ctrl 1, Shift 2, Alt 4 held, not counting `key` itself.
  int Modifiers(int key) const;

 private:
  std::set<int> held_;
  std::vector<int> pending_;  // first events of keys that just went down
  int repeating_ = 0;
  uint64_t nextRepeat_ = 0;
};

}  // namespace velkaro::headless
