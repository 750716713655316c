#include "platform/window_icon.h"

#include <vector>

#include "form/builtin_assets.h"
#include "media/decode/decode.h"

namespace velkaro::platform {
namespace {

PicturePtr DecodeIcon() {
  for (int size : {32, 128, 64, 48, 16}) {
    auto bytes = assets::IconPng(size);
    if (bytes.empty()) continue;
    if (PicturePtr picture = DecodePicture(bytes, std::nullopt, false)) return picture;
  }
  return nullptr;
}

// Our pixels carry transparency (0 opaque); SDL wants alpha (255 opaque).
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

void SetWindowIcon(SDL_Window* window) {
  PicturePtr picture = DecodeIcon();
  if (!picture || !picture->Usable()) return;
  std::vector<uint32_t> argb = ToArgb(*picture);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), picture->width, picture->height, 32,
                                         picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

}  // namespace velkaro::platform
