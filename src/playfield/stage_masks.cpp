/*
 * Reads the row masks built by Picture::Finish, 64 columns at a time. MaskBitsAt takes a 64-bit
 * window from any column of a row, and both tests walk a clipped rectangle row by row. Each test
 * trims the last window of a row to the columns that remain.
 */
#include "playfield/stage_masks.h"

#include <algorithm>

namespace velkaro {

uint64_t MaskBitsAt(const uint64_t* row, int wordsPerRow, int start) {
  auto word = [&](int w) -> uint64_t { return w >= 0 && w < wordsPerRow ? row[w] : 0; };
  // A start of -1 gives w = -((63 + 1) / 64) = -1 and shift 63. Bit 0 of the result is then column
  // -1 (empty), and bits 1 upward come from word 0.
  int w = start >= 0 ? start / 64 : -((63 - start) / 64);  // floor division
  int shift = start - w * 64;
  // A shift of 64 in the general formula would be undefined, so an aligned start returns its word
  // whole.
  if (shift == 0) return word(w);
  return (word(w) >> shift) | (word(w + 1) << (64 - shift));
}

bool AnySolidIn(const Picture& picture, const Frame& frame, const Rect& area) {
  // Clipping to the picture keeps every row index within solidRows.
  Rect a = area.Intersect(Rect{0, 0, picture.width, picture.height});
  if (a.Empty() || !frame.anySolid) return false;
  for (int y = a.top; y < a.Bottom(); ++y) {
    const uint64_t* row = frame.solidRows.data() + static_cast<size_t>(y) * picture.wordsPerRow;
    for (int x = a.left; x < a.Right(); x += 64) {
      uint64_t bits = MaskBitsAt(row, picture.wordsPerRow, x);
      int n = a.Right() - x;
      // With 10 columns left, n = 10 keeps bits 0 to 9 and drops mask bits that lie past the area.
      if (n < 64) bits &= (uint64_t{1} << n) - 1;
      if (bits) return true;
    }
  }
  return false;
}

bool SolidsOverlap(const Picture& a, const Frame& fa, int ax, int ay, const Picture& b,
                   const Frame& fb, int bx, int by) {
  // Both rectangles are in stage coordinates; each row and column is turned back into picture
  // coordinates by subtracting that picture's origin.
  Rect common = Rect{ax, ay, a.width, a.height}.Intersect(Rect{bx, by, b.width, b.height});
  if (common.Empty() || !fa.anySolid || !fb.anySolid) return false;
  for (int y = common.top; y < common.Bottom(); ++y) {
    const uint64_t* ra = fa.solidRows.data() + static_cast<size_t>(y - ay) * a.wordsPerRow;
    const uint64_t* rb = fb.solidRows.data() + static_cast<size_t>(y - by) * b.wordsPerRow;
    for (int x = common.left; x < common.Right(); x += 64) {
      // Both windows start at the same stage column, so AND-ing them lines up pixels that
      // coincide.
      uint64_t bits = MaskBitsAt(ra, a.wordsPerRow, x - ax) & MaskBitsAt(rb, b.wordsPerRow, x - bx);
      int n = common.Right() - x;
      if (n < 64) bits &= (uint64_t{1} << n) - 1;
      if (bits) return true;
    }
  }
  return false;
}

}  // namespace velkaro
