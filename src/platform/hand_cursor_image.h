#pragma once
// The pointing hand shown over the link strip, made from the built-in picture
// (assets/art/hand_cursor.art) so the game carries no cursor file. Kept free
// of SDL so a test can look at it.

#include <array>
#include <cstdint>

namespace velkaro::platform {

struct CursorImage {
  static constexpr int kSize = 32;
  std::array<uint32_t, kSize * kSize> argb{};  // 0xAARRGGBB, row by row
  int hotX = 0, hotY = 0;
};

// A 32 x 32 hand, index finger up, its hot spot (6, 1) in the fingertip.
CursorImage HandCursorImage();

}  // namespace velkaro::platform
