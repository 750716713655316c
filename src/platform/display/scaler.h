#pragma once
// The integer scaler of the surface path (no GPU): copies changed
// rectangles of the 0x00RRGGBB frame into the window's pixels with every
// pixel as an N x N block. Each source row is widened once into the first
// of its N output rows, which are then copied; 1x, 2x and 3x have loops of
// their own as they are what screens use.

#include <cstdint>

#include "media/rect.h"

namespace velkaro::platform {

struct PixelRows {
  uint32_t* pixels;
  int stride;  // pixels from one row to the next
};

// Scales `area` of `from` (picture coordinates, inside the picture) into
// `to` with its top-left picture pixel at output (left, top); the caller
// makes sure the scaled area lies within `to`.
void UpscaleArea(const uint32_t* from, int fromStride, const Rect& area, int scale, PixelRows to,
                 int left, int top);

}  // namespace velkaro::platform
