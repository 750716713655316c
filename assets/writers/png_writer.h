#pragma once
// Writing PNG files with libpng: the one PNG writer of the project, used by
// the asset tool (icons, the preview), the headless runner's snapshots, the
// benchmark plot and the decoder tests (which ask for every colour type).

#include <cstdint>
#include <string>
#include <vector>

namespace velkaro::writers {

using Bytes = std::vector<uint8_t>;

// Rows exactly as libpng takes them, in any colour type and bit depth.
struct PngRows {
  int width = 0, height = 0;
  int colourType = 6;  // PNG_COLOR_TYPE_RGBA
  int bitDepth = 8;
  bool interlace = false;
  Bytes rowBytes;                 // all rows, one after the other
  std::vector<uint32_t> palette;  // 0x00RRGGBB, for a palette colour type
  std::vector<uint8_t> alphas;    // tRNS entries for a palette
  int compression = 6;            // zlib level
};

// The file's bytes; empty when libpng refused the picture.
Bytes EncodePng(const PngRows& rows);
// 8-bit RGBA from 0xAARRGGBB pixels (AA = 255 opaque), best compression.
Bytes EncodeRgbaPng(const uint32_t* pixels, int width, int height);
// 8-bit RGB from a frame of 0x00RRGGBB pixels with `stride` pixels per row.
Bytes EncodeRgbPng(const uint32_t* frame, int width, int height, int stride);

// Writes the bytes to `path`; false when that fails or `bytes` is empty.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace velkaro::writers
