#pragma once
// Questions about a frame's solid pixels answered from its 64-pixel row masks,
// so the outside, border and overlap tests never loop over single pixels.

#include <cstdint>

#include "playfield/picture.h"
#include "playfield/rect.h"

namespace velkaro {

// 64 mask bits of one row starting at column `start` (may be negative or past
// the end: columns outside the row read as empty).
uint64_t MaskBitsAt(const uint64_t* row, int wordsPerRow, int start);

// Whether any solid pixel of `frame` lies in `area`, given in picture coordinates.
bool AnySolidIn(const Picture& picture, const Frame& frame, const Rect& area);

// Whether frame `fa` of `a` placed at (ax, ay) and frame `fb` of `b` placed at
// (bx, by) share a point where both are solid.
bool SolidsOverlap(const Picture& a, const Frame& fa, int ax, int ay, const Picture& b,
                   const Frame& fb, int bx, int by);

// The frame an object shows: its index clamped to the frames the picture has.
inline const Frame& FrameAt(const Picture& p, int index) {
  return p.frames[index >= 0 && index < static_cast<int>(p.frames.size()) ? index : 0];
}

}  // namespace velkaro
