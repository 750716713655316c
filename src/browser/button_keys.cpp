/*
 * Keeps, for each holder, a down flag per key in a table, and turns only fresh downs into presses.
 * Left and Right never give presses. Space starts one KeyRepeat that is shared by every holder and
 * stops only when no holder still holds Space.
 */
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
  // Rejects keys outside the table's 1 to 255; key 0 is never stored.
  if (virtualKey <= 0 || virtualKey >= kKeys) return;
  const bool was = Down(holder, virtualKey);
  down_[static_cast<int>(holder)][virtualKey] = down;
  // A release or a second down gives no press. When a gamepad and touch both hold Space, releasing
  // one leaves the repeat running.
  if (!down || was) {
    if (virtualKey == vk::kSpace && !DropHeld()) repeat_.Stop();
    return;
  }
  if (virtualKey == vk::kLeft || virtualKey == vk::kRight) return;  // held only
  presses.push_back(virtualKey);
  if (virtualKey == vk::kSpace) repeat_.Start(now);  // a fresh press starts anew
}

void ButtonKeys::Release(Holder holder, uint64_t now) {
  std::vector<int> ignored;
  // Goes through Set, so letting go of Space stops its repeat as well.
  for (int key = 1; key < kKeys; ++key)
    if (Down(holder, key)) Set(holder, key, false, now, ignored);
}

void ButtonKeys::Repeat(uint64_t now, std::vector<int>& presses) {
  for (int due = repeat_.TakeDue(now); due > 0; --due) presses.push_back(vk::kSpace);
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
