#include "platform/window_icon.h"

#include <vector>

#include "form/builtin_assets.h"
#include "media/decode/decode.h"
#include "platform/x11_window_props.h"

namespace velkaro::platform {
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

// Every built-in icon that decodes to a square of its size, smallest first.
std::vector<IconImage> DecodeIcons() {
  std::vector<IconImage> icons;
  for (int size : kIconSizes) {
    auto bytes = assets::IconPng(size);
    if (bytes.empty()) continue;
    PicturePtr picture = DecodePicture(bytes, std::nullopt, false);
    if (!picture || !picture->Usable() || picture->width != size || picture->height != size)
      continue;
    icons.push_back({size, ToArgb(*picture)});
  }
  return icons;
}

// SDL takes one picture: the 32-pixel one, else the largest.
const IconImage& OneForSdl(const std::vector<IconImage>& icons) {
  for (const IconImage& icon : icons)
    if (icon.size == 32) return icon;
  return icons.back();
}

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  std::vector<IconImage> icons = DecodeIcons();
  if (icons.empty()) return;
  const IconImage& one = OneForSdl(icons);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(one.argb.data()), one.size, one.size,
                                         32, one.size * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
  SetX11Icons(window, icons);
}

}  // namespace velkaro::platform
