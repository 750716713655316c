#pragma once
// Questions about a frame's solid pixels answered from its 64-pixel row masks,
// so the outside, border and overlap tests never loop over single pixels.

#include <cstdint>

#include "media/picture.h"
#include "media/rect.h"

namespace velkaro {

// 64 mask bits of one row starting at column `start` (may be negative or past
// the end: columns outside the row read as empty).
uint64_t MaskBitsAt(const uint64_t* row, int wordsPerRow, int start);

// Whether any solid pixel of `frame` lies in `area`, given in picture coordinates.
bool AnySolidIn(const Picture& picture, const Frame& frame, const Rect& area);

// The boxes of the solid pixels of two frames placed on the stage, intersected.
inline Rect CommonSolidBox(const Frame& fa, int ax, int ay, const Frame& fb, int bx, int by) {
  return Rect{ax + fa.solidLeft, ay + fa.solidTop, fa.solidRight - fa.solidLeft,
              fa.solidBottom - fa.solidTop}
      .Intersect(Rect{bx + fb.solidLeft, by + fb.solidTop, fb.solidRight - fb.solidLeft,
                      fb.solidBottom - fb.solidTop});
}

// The mask test within `common`, the CommonSolidBox of the two (not empty).
bool SolidsOverlapWide(const Picture& a, const Frame& fa, int ax, int ay, const Picture& b,
                       const Frame& fb, int bx, int by, const Rect& common);

// The same for two pictures at most 64 wide: one word per row each, and as
// their boxes meet, less than 64 columns apart, so one shift lines them up.
inline bool SolidsOverlapNarrow(const Frame& fa, int ax, int ay, const Frame& fb, int bx, int by,
                                const Rect& common) {
  const uint64_t* ra = fa.solidRows.data() + (common.top - ay);
  const uint64_t* rb = fb.solidRows.data() + (common.top - by);
  const int shift = bx - ax;
  for (int i = 0; i < common.height; ++i)
    if ((shift >= 0 ? (ra[i] >> shift) & rb[i] : ra[i] & (rb[i] >> -shift)) != 0) return true;
  return false;
}

// Whether frame `fa` of `a` placed at (ax, ay) and frame `fb` of `b` placed at
// (bx, by) share a point where both are solid. Inline, as the collision test
// asks it for every candidate: most pairs part at their solid boxes, and
// sprites at most 64 wide need a few words only.
inline bool SolidsOverlap(const Picture& a, const Frame& fa, int ax, int ay, const Picture& b,
                          const Frame& fb, int bx, int by) {
  const Rect common = CommonSolidBox(fa, ax, ay, fb, bx, by);
  if (common.Empty()) return false;
  if (a.wordsPerRow == 1 && b.wordsPerRow == 1)
    return SolidsOverlapNarrow(fa, ax, ay, fb, bx, by, common);
  return SolidsOverlapWide(a, fa, ax, ay, b, fb, bx, by, common);
}

// The frame an object shows: its index clamped to the frames the picture has.
inline const Frame& FrameAt(const Picture& p, int index) {
  return p.frames[index >= 0 && index < static_cast<int>(p.frames.size()) ? index : 0];
}

}  // namespace velkaro
