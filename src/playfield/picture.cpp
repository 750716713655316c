/*
 * Builds a solid-pixel bitmask for each frame, one bit per pixel packed into 64-bit words per row.
 * It also notes whether the frame has any solid pixel and any partly transparent one.
 */
#include "playfield/picture.h"

namespace velkaro {

void Picture::Finish() {
  // A width of 100 gives (100 + 63) / 64 = 2 words per row; the unused high bits of the last word
  // stay zero.
  wordsPerRow = (width + 63) / 64;
  for (auto& f : frames) {
    f.solidRows.assign(static_cast<size_t>(wordsPerRow) * height, 0);
    f.anyPartial = false;
    f.anySolid = false;
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = f.pixels.data() + static_cast<size_t>(y) * width;
      uint64_t* bits = f.solidRows.data() + static_cast<size_t>(y) * wordsPerRow;
      for (int x = 0; x < width; ++x) {
        if (!f.IsSolid(row[x])) continue;
        bits[x >> 6] |= uint64_t{1} << (x & 63);
        f.anySolid = true;
        if (TransparencyOf(row[x]) != 0) f.anyPartial = true;
      }
    }
  }
}

}  // namespace velkaro
