#include "stage/collision/picture_masks.h"

#include <algorithm>

namespace velkaro {

uint64_t MaskBitsAt(const uint64_t* row, int wordsPerRow, int start) {
  auto word = [&](int w) -> uint64_t { return w >= 0 && w < wordsPerRow ? row[w] : 0; };
  int w = start >= 0 ? start / 64 : -((63 - start) / 64);  // floor division
  int shift = start - w * 64;
  if (shift == 0) return word(w);
  return (word(w) >> shift) | (word(w + 1) << (64 - shift));
}

bool AnySolidIn(const Picture& picture, const Frame& frame, const Rect& area) {
  Rect a = area.Intersect(Rect{0, 0, picture.width, picture.height});
  if (a.Empty() || !frame.anySolid) return false;
  for (int y = a.top; y < a.Bottom(); ++y) {
    const uint64_t* row = frame.solidRows.data() + static_cast<size_t>(y) * picture.wordsPerRow;
    for (int x = a.left; x < a.Right(); x += 64) {
      uint64_t bits = MaskBitsAt(row, picture.wordsPerRow, x);
      int n = a.Right() - x;
      if (n < 64) bits &= (uint64_t{1} << n) - 1;
      if (bits) return true;
    }
  }
  return false;
}

namespace {

// Reads 64 mask bits of another picture's rows at a fixed column offset:
// which words and what shift are worked out once, not for every row.
class ShiftedWord {
 public:
  ShiftedWord(int wordsPerRow, int start) {
    word_ = start >= 0 ? start / 64 : -((63 - start) / 64);  // floor division
    shift_ = start - word_ * 64;
    lowIn_ = word_ >= 0 && word_ < wordsPerRow;
    highIn_ = shift_ != 0 && word_ + 1 >= 0 && word_ + 1 < wordsPerRow;
  }
  uint64_t Read(const uint64_t* row) const {
    const uint64_t low = lowIn_ ? row[word_] : 0;
    const uint64_t high = highIn_ ? row[word_ + 1] : 0;
    return shift_ ? (low >> shift_) | (high << (64 - shift_)) : low;
  }

 private:
  int word_, shift_;
  bool lowIn_, highIn_;
};

}  // namespace

// Word by word of the picture with fewer words per row: its bits outside its
// width are clear and the other's read as clear outside its row, so a plain
// AND of the two finds exactly the shared solid pixels.
bool SolidsOverlapWide(const Picture& a, const Frame& fa, int ax, int ay, const Picture& b,
                       const Frame& fb, int bx, int by, const Rect& common) {
  const bool aNarrower = a.wordsPerRow <= b.wordsPerRow;
  const Picture& n = aNarrower ? a : b;
  const Picture& o = aNarrower ? b : a;
  const uint64_t* nRows = (aNarrower ? fa : fb).solidRows.data();
  const uint64_t* oRows = (aNarrower ? fb : fa).solidRows.data();
  const int nx = aNarrower ? ax : bx, ny = aNarrower ? ay : by;
  const int ox = aNarrower ? bx : ax, oy = aNarrower ? by : ay;
  const int lastWord = (common.Right() - 1 - nx) / 64;
  for (int w = (common.left - nx) / 64; w <= lastWord; ++w) {
    const ShiftedWord other(o.wordsPerRow, nx + w * 64 - ox);
    for (int y = common.top; y < common.Bottom(); ++y) {
      const uint64_t* nRow = nRows + static_cast<size_t>(y - ny) * n.wordsPerRow;
      const uint64_t* oRow = oRows + static_cast<size_t>(y - oy) * o.wordsPerRow;
      if (nRow[w] & other.Read(oRow)) return true;
    }
  }
  return false;
}

}  // namespace velkaro
