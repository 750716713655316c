#pragma once
// Internal to the bitmap decoder: what a bitmap's info header says, checked,
// and the decoding of its compressed (run-length) pixel data.

#include <array>
#include <vector>

#include "media/decode/formats.h"

namespace velkaro::decode_detail {

enum BitmapCompression : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3 };

struct DibInfo {
  int width = 0;
  int height = 0;  // of the colour image, without an icon's AND mask
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = kBiRgb;
  std::array<uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits
  std::vector<Rgb> palette;
  size_t pixelOffset = 0;  // where the pixels begin, from the info header
};

// Runs of RLE8 or RLE4 data drawn bottom-up onto `pixels` (already cleared);
// pixels the runs skip stay fully transparent.
void DecodeRle(const DibInfo& info, Bytes data, std::vector<uint32_t>& pixels);

inline Rgb PaletteColour(const DibInfo& info, unsigned index) {
  // An index past the palette shows black rather than losing the picture.
  return index < info.palette.size() ? info.palette[index] : 0;
}

}  // namespace velkaro::decode_detail
