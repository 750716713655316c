#include "form/builtin_assets.h"
#include "game/door.h"
#include "media/decode/decode.h"

namespace velkaro {
namespace {

// The sizes a desktop may ask for; those built in are used.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Our pixels carry transparency (0 opaque); window systems want alpha (255 opaque).
std::vector<uint32_t> ToArgb(const Picture& picture) {
  const Frame& frame = picture.frames.front();
  std::vector<uint32_t> argb(frame.pixels.size());
  for (size_t i = 0; i < argb.size(); ++i) {
    uint32_t pixel = frame.pixels[i];
    uint32_t alpha = frame.IsSolid(pixel) ? 255u - TransparencyOf(pixel) : 0u;
    argb[i] = (alpha << 24) | (pixel & 0xFFFFFFu);
  }
  return argb;
}

}  // namespace

std::vector<HostPicture> WindowIcons() {
  std::vector<HostPicture> icons;
  for (int size : kIconSizes) {
    auto bytes = assets::IconPng(size);
    if (bytes.empty()) continue;
    PicturePtr picture = DecodePicture(bytes, std::nullopt, false);
    if (!picture || !picture->Usable() || picture->width != size || picture->height != size)
      continue;
    icons.push_back({size, size, ToArgb(*picture)});
  }
  return icons;
}

}  // namespace velkaro
