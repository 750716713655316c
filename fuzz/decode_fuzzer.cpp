// Feeds arbitrary bytes to the picture decoders. A picture that comes back
// must be well-formed; anything else is a finding.

#include <cstdlib>

#include "media/decode/decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  bool topLeft = size > 0 && (data[size - 1] & 1);
  velkaro::PicturePtr picture = velkaro::DecodePicture(bytes, std::nullopt, topLeft);
  if (!picture) return 0;
  size_t pixels = static_cast<size_t>(picture->width) * picture->height;
  if (!picture->Usable() || pixels == 0) std::abort();
  for (const velkaro::Frame& frame : picture->frames) {
    if (frame.pixels.size() != pixels) std::abort();
    if (frame.solidRows.size() != static_cast<size_t>(picture->wordsPerRow) * picture->height)
      std::abort();
  }
  return 0;
}
