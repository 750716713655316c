/*
 * Turns the text drawing of a pointing hand into a CursorImage: each '#' becomes opaque black,
 * each '.' opaque white, and any other cell keeps the value CursorImage starts with. Each drawing
 * row fills the image row of the same index, and the hot spot marks the fingertip.
 */
#include "platform/display/hand_cursor_image.h"

#include <string_view>

namespace velkaro::platform {
namespace {

// '#' outline, '.' palm, anything else see-through.
// clang-format off
constexpr std::string_view kHand[] = {
    "     ###",
    "    #...#",
    "    #...#",
    "    #...#",
    "    #...#",
    "    #...###",
    "    #...#..###",
    "    #...#..#..##",
    "    #...#..#..#.#",
    " ## #...#..#..#..#",
    "#..##...........#",
    "#...#...........#",
    " #..............#",
    "  #.............#",
    "  #.............#",
    "   #............#",
    "   #...........#",
    "    #..........#",
    "    #..........#",
    "     #........#",
    "     #........#",
    "     ##########",
};
// clang-format on

}  // namespace

CursorImage HandCursorImage() {
  CursorImage image;
  int y = 0;
  for (std::string_view row : kHand) {
    // Columns past CursorImage::kSize are dropped, so a row longer than the image is clipped at
    // its right edge.
    for (int x = 0; x < static_cast<int>(row.size()) && x < CursorImage::kSize; ++x) {
      uint32_t& pixel = image.argb[y * CursorImage::kSize + x];
      if (row[x] == '#') pixel = 0xFF000000u;
      if (row[x] == '.') pixel = 0xFFFFFFFFu;
    }
    ++y;
  }
  // Row 1 reads "    #...#": column 6 is the middle of the three palm cells under the fingertip's
  // outline, so clicks land on the finger's tip.
  image.hotX = 6;
  image.hotY = 1;
  return image;
}

}  // namespace velkaro::platform
