// Placeholder: replaced by the real decoders.
#include "playfield/decode.h"

namespace velkaro {
PicturePtr DecodePicture(std::span<const uint8_t>, std::optional<Rgb>, bool) { return nullptr; }
}  // namespace velkaro
