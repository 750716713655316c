#include "browser/button_keys.h"

#include "game/door.h"

namespace velkaro::browser {

bool ButtonKeys::Down(Holder holder, int virtualKey) const {
  return down_[static_cast<int>(holder)][virtualKey];
}

bool ButtonKeys::DropHeld() const {
  return Holds(vk::kSpace);
}

void ButtonKeys::Set(Holder holder, int virtualKey, bool down, uint64_t now,
                     std::vector<int>& presses) {
  if (virtualKey <= 0 || virtualKey >= kKeys) return;
  const bool was = Down(holder, virtualKey);
  down_[static_cast<int>(holder)][virtualKey] = down;
  if (!down || was) {
    if (virtualKey == vk::kSpace && !DropHeld()) nextRepeat_.reset();
    return;
  }
  if (virtualKey == vk::kLeft || virtualKey == vk::kRight) return;  // held only
  presses.push_back(virtualKey);
  if (virtualKey == vk::kSpace) nextRepeat_ = now + kRepeatDelayMs;  // a fresh press starts anew
}

void ButtonKeys::Release(Holder holder, uint64_t now) {
  std::vector<int> ignored;
  for (int key = 1; key < kKeys; ++key)
    if (Down(holder, key)) Set(holder, key, false, now, ignored);
}

void ButtonKeys::Repeat(uint64_t now, std::vector<int>& presses) {
  // A stalled page catches up on a few repeats, not on a burst of them.
  for (int caught = 0; nextRepeat_ && *nextRepeat_ <= now; ++caught) {
    if (caught == 3) {
      nextRepeat_ = now + kRepeatIntervalMs;
      return;
    }
    presses.push_back(vk::kSpace);
    *nextRepeat_ += kRepeatIntervalMs;
  }
}

bool ButtonKeys::Holds(int virtualKey) const {
  if (virtualKey <= 0 || virtualKey >= kKeys) return false;
  for (const auto& holder : down_)
    if (holder[virtualKey]) return true;
  return false;
}

bool ButtonKeys::HoldsAny(Holder holder) const {
  for (int key = 1; key < kKeys; ++key)
    if (Down(holder, key)) return true;
  return false;
}

}  // namespace velkaro::browser
