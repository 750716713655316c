#pragma once
// The keys held down at one tick, by Windows virtual-key code. Whoever drives
// the stage samples them once before each tick (the platform from the real
// keyboard, tests and tools from their scripts), so the engine never asks
// anyone in the middle of a tick.

#include <bitset>
#include <initializer_list>

namespace velkaro {

class HeldKeys {
 public:
  static constexpr int kCodes = 256;

  HeldKeys() = default;
  HeldKeys(std::initializer_list<int> down) {
    for (int key : down) Set(key, true);
  }

  void Set(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < kCodes) down_.set(static_cast<size_t>(virtualKey), down);
  }
  bool IsDown(int virtualKey) const {
    return virtualKey >= 0 && virtualKey < kCodes && down_.test(static_cast<size_t>(virtualKey));
  }
  bool Any() const { return down_.any(); }

 private:
  std::bitset<kCodes> down_;
};

}  // namespace velkaro
