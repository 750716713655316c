#pragma once
// In-memory pictures the asset tool draws and then hands to the file writers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Rgb, MakeRgb, RedOf, GreenOf and BlueOf: the game's own colour helpers, so
// the tool and the game mean the same by a colour.
#include "media/picture.h"

namespace velkaro::assettool {

// One frame of a paletted picture: palette indices, row by row.
struct IndexedFrame {
  int delayMs = 0;
  std::vector<uint8_t> pixels;
};

// A paletted picture with one or more frames of the same size.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;
  std::vector<IndexedFrame> frames;

  Rgb ColourAt(size_t frame, int x, int y) const {
    return palette[frames[frame].pixels[static_cast<size_t>(y) * width + x]];
  }
};

// A true-colour picture with straight alpha: 0xAARRGGBB, AA = 255 opaque.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Left-to-right mirror of every frame; the palette is kept as it is.
IndexedPicture Mirrored(const IndexedPicture& picture);

}  // namespace velkaro::assettool
