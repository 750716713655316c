#pragma once
// Keys pressed with something other than the keyboard: a gamepad's buttons
// and stick, the touch buttons. Left and Right are held; drop (Space) gives
// a press and then repeats at the keyboard's rate while any holder keeps it
// down; start (F2) and back (Esc) give one press each.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/door.h"

namespace velkaro::browser {

enum class Holder { kGamepad, kTouch, kCount };

class ButtonKeys {
 public:
  // A holder's button for `virtualKey` went down or up; the presses to
  // deliver now are appended to `presses`.
  void Set(Holder holder, int virtualKey, bool down, uint64_t now, std::vector<int>& presses);
  // Lets go of everything a holder held (a gamepad unplugged, touch ended).
  void Release(Holder holder, uint64_t now);
  // The drop key's repeats that fell due by `now` (a few at most after a stall).
  void Repeat(uint64_t now, std::vector<int>& presses);
  // When the drop key repeats next, while it is held.
  std::optional<uint64_t> NextRepeatAt() const { return repeat_.NextAt(); }
  bool Holds(int virtualKey) const;
  bool HoldsAny(Holder holder) const;

 private:
  static constexpr int kKeys = 256;
  bool Down(Holder holder, int virtualKey) const;
  bool DropHeld() const;

  bool down_[static_cast<int>(Holder::kCount)][kKeys] = {};
  KeyRepeat repeat_;  // the drop key, held like a held key
};

}  // namespace velkaro::browser
