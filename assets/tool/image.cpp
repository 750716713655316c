/*
 * Mirrors an indexed picture by reversing each row of each frame in place, on a copy.
 */
#include "image.h"

#include <algorithm>

namespace velkaro::assettool {

IndexedPicture Mirrored(const IndexedPicture& picture) {
  IndexedPicture out = picture;
  for (auto& frame : out.frames) {
    for (int y = 0; y < out.height; ++y) {
      auto row = frame.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width;
      std::reverse(row, row + out.width);
    }
  }
  return out;
}

}  // namespace velkaro::assettool
