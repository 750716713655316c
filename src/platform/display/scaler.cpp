/*
 * Copies a rectangle of the frame into output pixels with each picture pixel as a scale x scale
 * block. UpscaleArea finds the area's first source pixel and its place in the output, then per
 * source row lets WidenRow fill the block's first output row and copies that row down into the
 * scale - 1 rows beneath.
 */
#include "platform/display/scaler.h"

#include <cstddef>
#include <cstring>

namespace velkaro::platform {
namespace {

// Writes width * scale pixels from `to` on; with scale 2, a source row {A, B} becomes {A, A, B,
// B}.
void WidenRow(const uint32_t* from, int width, int scale, uint32_t* to) {
  switch (scale) {
    case 1:
      std::memcpy(to, from, static_cast<size_t>(width) * sizeof(uint32_t));
      return;
    case 2:
      for (int x = 0; x < width; ++x, to += 2) to[0] = to[1] = from[x];
      return;
    case 3:
      for (int x = 0; x < width; ++x, to += 3) to[0] = to[1] = to[2] = from[x];
      return;
    default:
      for (int x = 0; x < width; ++x) {
        for (int k = 0; k < scale; ++k) *to++ = from[x];
      }
  }
}

}  // namespace

void UpscaleArea(const uint32_t* from, int fromStride, const Rect& area, int scale, PixelRows to,
                 int left, int top) {
  // An empty area, or a scale of 0 or below, writes nothing.
  if (area.Empty() || scale < 1) return;
  const size_t rowBytes = static_cast<size_t>(area.width) * scale * sizeof(uint32_t);
  const uint32_t* source = from + static_cast<std::ptrdiff_t>(area.top) * fromStride + area.left;
  // With area left 10 and top 5, scale 3 and output origin (4, 2), the first output pixel is at
  // column 4 + 30 = 34, row 2 + 15 = 17.
  uint32_t* target = to.pixels + static_cast<std::ptrdiff_t>(top + area.top * scale) * to.stride +
                     left + area.left * scale;
  for (int y = 0; y < area.height; ++y, source += fromStride) {
    WidenRow(source, area.width, scale, target);
    uint32_t* first = target;
    target += to.stride;
    // Every later output row of the block is a byte copy of the widened first one, so each source
    // row is widened only once.
    for (int k = 1; k < scale; ++k, target += to.stride) std::memcpy(target, first, rowBytes);
  }
}

}  // namespace velkaro::platform
