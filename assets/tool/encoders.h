#pragma once
// Turning drawn pictures and sound into the file formats the game embeds.

#include <cstdint>
#include <optional>
#include <vector>

#include "image.h"

namespace velkaro::assettool {

using Bytes = std::vector<uint8_t>;

struct GifOptions {
  // Palette index declared transparent in each frame's control block.
  std::optional<int> transparentIndex;
  bool loop = false;  // a looping-animation block for ordinary viewers
};

// GIF89a through giflib. The palette is padded to a power of two.
Bytes EncodeGif(const IndexedPicture& picture, const GifOptions& options);
// Baseline JPEG through libjpeg, with full-resolution colour (4:4:4).
Bytes EncodeJpeg(const RgbaImage& image, int quality);
// 8-bit RGBA PNG through libpng.
Bytes EncodePng(const RgbaImage& image);
// Windows bitmap, 4 bits per pixel, 16-colour palette, first frame only.
Bytes EncodeBmp4(const IndexedPicture& picture);
// RIFF WAVE, PCM, one channel, 16 bits.
Bytes EncodeWav(const std::vector<int16_t>& samples, int sampleRate);

// Reading back, for the tool's own checks and the preview.
RgbaImage DecodeJpeg(const Bytes& bytes);
// 8-bit RGBA as 0xAARRGGBB; throws on anything libpng cannot read.
RgbaImage DecodePng(const Bytes& bytes);

}  // namespace velkaro::assettool
