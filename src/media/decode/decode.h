#pragma once
// Turning picture bytes into a picture: GIF (all frames), PNG, JPEG, BMP,
// icon, cursor and PCX. Bytes that are short, unknown, broken or that declare
// an unreasonable size give no picture (nullptr), never a crash.

#include <cstdint>
#include <optional>
#include <span>

#include "media/picture.h"

namespace velkaro {

// Largest picture we agree to decode: no side above 16384, at most 64 million
// pixels, at most 4096 GIF frames, and all frames together at most 256 MiB.
constexpr int kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = 64LL * 1000 * 1000;
constexpr int kMaxGifFrames = 4096;
constexpr int64_t kMaxPictureBytes = 256LL * 1024 * 1024;

// With `topLeftIsTransparent`, each frame's transparent colour is the colour
// of its top-left pixel; otherwise it is `transparent` (or none).
PicturePtr DecodePicture(std::span<const uint8_t> bytes, std::optional<Rgb> transparent,
                         bool topLeftIsTransparent);

}  // namespace velkaro
