/*
 * Keeps the held keys, a queue of first key-down events, and one repeating key with its next
 * repeat time. Down fills the queue and starts the repeat, TakeDueEvents drains the queue and then
 * adds the repeats that are due, and Held hands the set to the game's tick.
 */
#include "virtual_keyboard.h"

#include "game/door.h"

namespace velkaro::headless {

HeldKeys VirtualKeyboard::Held() const {
  HeldKeys keys;
  for (int key : held_) keys.Set(key, true);
  return keys;
}

void VirtualKeyboard::Down(int key, uint64_t now) {
  if (held_.count(key)) return;  // already held: a real keyboard sends nothing new
  held_.insert(key);
  pending_.push_back(key);
  repeating_ = key;
  nextRepeat_ = now + kRepeatDelayMs;
}

void VirtualKeyboard::Up(int key) {
  held_.erase(key);
  // Releasing a key other than the repeating one leaves that key's repeat running.
  if (repeating_ == key) repeating_ = 0;
}

std::vector<int> VirtualKeyboard::TakeDueEvents(uint64_t now) {
  std::vector<int> due;
  due.swap(pending_);
  // The loop catches up on missed repeats; e.g. repeats due at 500 and 533 both come out when now
  // is 540.
  while (repeating_ != 0 && nextRepeat_ <= now) {
    due.push_back(repeating_);
    nextRepeat_ += kRepeatPeriodMs;
  }
  return due;
}

int VirtualKeyboard::Modifiers(int key) const {
  int mods = 0;
  if (key != vk::kControl && IsDown(vk::kControl)) mods |= vk::kModCtrl;
  if (key != vk::kShift && IsDown(vk::kShift)) mods |= vk::kModShift;
  if (key != vk::kAlt && IsDown(vk::kAlt)) mods |= vk::kModAlt;
  return mods;
}

}  // namespace velkaro::headless
