#pragma once
// Writing GIF files with giflib: the one GIF writer of the project, used by
// the asset tool for the game's pictures and by the decoder tests, which also
// ask for what the game's pictures never have (frames placed inside a larger
// screen, local palettes, interlaced rows, disposal modes).

#include <cstdint>
#include <vector>

namespace velkaro::writers {

using Bytes = std::vector<uint8_t>;

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indices;  // width * height, row by row
  int delayCs = 0;               // hundredths of a second
  int transparentIndex = -1;     // -1: none
  int disposal = 0;              // 0 unspecified, 1 keep, 2 background, 3 previous
  bool interlace = false;
  std::vector<uint32_t> localPalette;  // 0x00RRGGBB; empty: the global one
  bool controlBlock = true;            // write a graphic control block
};

struct GifImage {
  int width = 0, height = 0;
  std::vector<uint32_t> palette;  // global, 0x00RRGGBB; giflib wants a power of two entries
  std::vector<GifFrame> frames;
  bool loop = false;  // a looping-animation block for ordinary viewers
};

// GIF89a. `ok` (when given) tells whether giflib took every part.
Bytes EncodeGif(const GifImage& image, bool* ok = nullptr);

}  // namespace velkaro::writers
