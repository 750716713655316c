#include "form/builtin_assets.h"
#include "game/door.h"
#include "media/decode/decode.h"

namespace velkaro {
namespace {

// The sizes a desktop may ask for; those built in are used.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Our pixels carry transparency (0 opaque); window systems want alpha (255
// opaque). A cursor wants its see-through pixels all zero; an icon keeps
// their colour, as it always has.
HostPicture ToHostPicture(const Picture& picture, bool clearSeeThrough) {
  const Frame& frame = picture.frames.front();
  HostPicture out{picture.width, picture.height, std::vector<uint32_t>(frame.pixels.size())};
  for (size_t i = 0; i < out.argb.size(); ++i) {
    const uint32_t pixel = frame.pixels[i];
    const uint32_t alpha = frame.IsSolid(pixel) ? 255u - TransparencyOf(pixel) : 0u;
    out.argb[i] = alpha == 0 && clearSeeThrough ? 0u : (alpha << 24) | (pixel & 0xFFFFFFu);
  }
  return out;
}

PicturePtr DecodeOfSize(std::span<const uint8_t> bytes, int width, int height) {
  if (bytes.empty()) return nullptr;
  PicturePtr picture = DecodePicture(bytes, std::nullopt, false);
  if (!picture || !picture->Usable() || picture->width != width || picture->height != height)
    return nullptr;
  return picture;
}

}  // namespace

std::vector<HostPicture> WindowIcons() {
  std::vector<HostPicture> icons;
  for (int size : kIconSizes) {
    if (PicturePtr picture = DecodeOfSize(assets::IconPng(size), size, size))
      icons.push_back(ToHostPicture(*picture, false));
  }
  return icons;
}

HostPicture HandPointer() {
  // A drawing that fails to decode leaves the hand see-through rather than
  // the host without a cursor picture at all.
  HostPicture hand{kHandPointerSize, kHandPointerSize,
                   std::vector<uint32_t>(kHandPointerSize * kHandPointerSize, 0u)};
  if (PicturePtr picture =
          DecodeOfSize(assets::HandCursorPng(), kHandPointerSize, kHandPointerSize))
    hand = ToHostPicture(*picture, true);
  hand.hotX = assets::kHandCursorHotX;
  hand.hotY = assets::kHandCursorHotY;
  return hand;
}

}  // namespace velkaro
