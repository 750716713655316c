// Run-length compressed bitmaps (RLE8 and RLE4). A stream that ends early
// keeps what it drew; runs past the right edge are clipped.

#include "media/decode/bmp.h"

namespace velkaro::decode_detail {
namespace {

class RleCanvas {
 public:
  RleCanvas(const DibInfo& info, std::vector<uint32_t>& pixels) : info_(info), pixels_(pixels) {}

  void Put(unsigned index) {
    if (x_ < info_.width && y_ < info_.height) {
      size_t row = static_cast<size_t>(info_.height - 1 - y_);
      pixels_[row * info_.width + x_] = PaletteColour(info_, index);
    }
    ++x_;
  }
  void NextLine() { x_ = 0, ++y_; }
  void Skip(int dx, int dy) { x_ += dx, y_ += dy; }
  bool Done() const { return y_ >= info_.height; }

 private:
  const DibInfo& info_;
  std::vector<uint32_t>& pixels_;
  int x_ = 0, y_ = 0;
};

// The index of pixel `i` of a run or of literal bytes.
unsigned IndexOf(const uint8_t* bytes, int i, bool four, bool literal) {
  if (!four) return bytes[literal ? i : 0];
  uint8_t byte = bytes[literal ? i / 2 : 0];
  return (i % 2 == 0) ? byte >> 4 : byte & 15;
}

// Handles an escape (first byte 0); returns the bytes it used, 0 to stop.
size_t Escape(RleCanvas& canvas, Bytes data, size_t at, bool four) {
  uint8_t code = data[at + 1];
  if (code == 0) return canvas.NextLine(), 2;
  if (code == 1) return 0;
  if (code == 2) {
    if (at + 4 > data.size()) return 0;
    canvas.Skip(data[at + 2], data[at + 3]);
    return 4;
  }
  size_t bytes = four ? (code + 1) / 2 : code;
  if (at + 2 + bytes > data.size()) return 0;
  for (int i = 0; i < code; ++i) canvas.Put(IndexOf(data.data() + at + 2, i, four, true));
  return 2 + bytes + (bytes & 1);  // literal runs are padded to whole words
}

}  // namespace

void DecodeRle(const DibInfo& info, Bytes data, std::vector<uint32_t>& pixels) {
  RleCanvas canvas(info, pixels);
  bool four = info.compression == kBiRle4;
  size_t at = 0;
  while (at + 2 <= data.size() && !canvas.Done()) {
    uint8_t count = data[at];
    if (count == 0) {
      size_t used = Escape(canvas, data, at, four);
      if (used == 0) return;
      at += used;
      continue;
    }
    for (int i = 0; i < count; ++i) canvas.Put(IndexOf(data.data() + at + 1, i, four, false));
    at += 2;
  }
}

}  // namespace velkaro::decode_detail
