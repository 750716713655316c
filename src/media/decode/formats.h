#pragma once
// Internal to the decoders: one entry point per file format and the size
// limits they share.
//
// Each decoder fills pixels and display times only; transparent colours and
// the solid masks are settled by DecodePicture for every format alike.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

#include "media/byte_reader.h"
#include "media/decode/decode.h"
#include "media/picture.h"

namespace velkaro::decode_detail {

using Bytes = std::span<const uint8_t>;

constexpr uint32_t kOpaqueBlack = 0x00000000u;
constexpr uint32_t kClearPixel = 0xFF000000u;  // fully transparent, colour black

// True when a picture of this size may be allocated at all.
inline bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// A picture of `width` x `height` with one frame of display time 0, every
// pixel `fill`; nothing when the size is not allowed.
std::optional<Picture> MakeSingleFrame(int64_t width, int64_t height, uint32_t fill);

std::optional<Picture> DecodeGif(Bytes bytes);
std::optional<Picture> DecodePng(Bytes bytes);
std::optional<Picture> DecodeJpeg(Bytes bytes);
std::optional<Picture> DecodeBmp(Bytes bytes);
std::optional<Picture> DecodeIco(Bytes bytes);
std::optional<Picture> DecodePcx(Bytes bytes);

// A device-independent bitmap without its file header, as icons hold them.
// `iconMask`: the height counts the colour image and the AND mask below it,
// and 32-bit pixels carry alpha.
std::optional<Picture> DecodeDib(Bytes dib, bool iconMask);

bool LooksLikeIco(Bytes bytes);
bool LooksLikePcx(Bytes bytes);

}  // namespace velkaro::decode_detail
