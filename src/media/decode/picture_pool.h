#pragma once
// The pool of decoded pictures, shared by content.

#include <cstdint>
#include <optional>
#include <span>

#include "media/decode/decode.h"

namespace velkaro {

// Same as DecodePicture, but equal bytes with equal settings give the very
// same picture for as long as someone still holds it, so that a hundred
// objects showing one picture keep one decoded copy. UI thread only.
PicturePtr DecodePictureShared(std::span<const uint8_t> bytes, std::optional<Rgb> transparent,
                               bool topLeftIsTransparent);

}  // namespace velkaro
