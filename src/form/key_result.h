#pragma once
// What becomes of a key given to the game window.

#include "stage/key_codes.h"

namespace velkaro {

// Delivered to the stage, swallowed by the window (Tab alone), or the
// window closes (Esc alone).
enum class KeyResult { kDelivered, kSwallowed, kClose };

// Esc alone closes the window and Tab alone goes nowhere (the stage is the
// only control that takes the focus); every other key is the stage's.
constexpr KeyResult RouteKey(int virtualKey, int modifiers) {
  if (virtualKey == vk::kEscape && modifiers == 0) return KeyResult::kClose;
  if (virtualKey == vk::kTab && modifiers == 0) return KeyResult::kSwallowed;
  return KeyResult::kDelivered;
}

}  // namespace velkaro
