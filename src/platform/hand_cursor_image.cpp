#include "platform/hand_cursor_image.h"

#include "form/builtin_assets.h"
#include "media/decode/decode.h"

namespace velkaro::platform {

CursorImage HandCursorImage() {
  CursorImage image;
  image.hotX = assets::kHandCursorHotX;
  image.hotY = assets::kHandCursorHotY;
  // The drawing is a built-in picture made by the asset tool
  // (assets/art/hand_cursor.art); a picture that fails to decode leaves the
  // hand see-through rather than the game without a cursor image at all.
  PicturePtr picture = DecodePicture(assets::HandCursorPng(), std::nullopt, false);
  if (!picture || !picture->Usable() || picture->width != CursorImage::kSize ||
      picture->height != CursorImage::kSize)
    return image;
  const Frame& frame = picture->frames.front();
  for (size_t i = 0; i < image.argb.size(); ++i) {
    // Our pixels carry transparency (0 opaque); a cursor wants alpha.
    const uint32_t pixel = frame.pixels[i];
    const uint32_t alpha = frame.IsSolid(pixel) ? 255u - TransparencyOf(pixel) : 0u;
    image.argb[i] = alpha == 0 ? 0u : (alpha << 24) | (pixel & 0xFFFFFFu);
  }
  return image;
}

}  // namespace velkaro::platform
