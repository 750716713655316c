#pragma once
// The pointing hand as it was first drawn in code, captured pixel for pixel
// so that moving its drawing elsewhere cannot change a single pixel of it.

#include <cstdint>
#include <iterator>
#include <string_view>

namespace velkaro::testing_cursor {

inline constexpr int kSize = 32;
inline constexpr int kHotX = 6, kHotY = 1;  // in the fingertip

// 'k' opaque black, 'w' opaque white, '.' see-through (all bits zero);
// rows 22 to 31 are empty.
// clang-format off
inline constexpr std::string_view kDrawing[] = {
    ".....kkk",
    "....kwwwk",
    "....kwwwk",
    "....kwwwk",
    "....kwwwk",
    "....kwwwkkk",
    "....kwwwkwwkkk",
    "....kwwwkwwkwwkk",
    "....kwwwkwwkwwkwk",
    ".kk.kwwwkwwkwwkwwk",
    "kwwkkwwwwwwwwwwwk",
    "kwwwkwwwwwwwwwwwk",
    ".kwwwwwwwwwwwwwwk",
    "..kwwwwwwwwwwwwwk",
    "..kwwwwwwwwwwwwwk",
    "...kwwwwwwwwwwwwk",
    "...kwwwwwwwwwwwk",
    "....kwwwwwwwwwwk",
    "....kwwwwwwwwwwk",
    ".....kwwwwwwwwk",
    ".....kwwwwwwwwk",
    ".....kkkkkkkkkk",
};
// clang-format on

// The 0xAARRGGBB pixel the drawing has at (x, y).
inline uint32_t ExpectedArgb(int x, int y) {
  if (y >= int(std::size(kDrawing)) || x >= int(kDrawing[y].size())) return 0;
  switch (kDrawing[y][x]) {
    case 'k':
      return 0xFF000000u;
    case 'w':
      return 0xFFFFFFFFu;
    default:
      return 0;
  }
}

}  // namespace velkaro::testing_cursor
