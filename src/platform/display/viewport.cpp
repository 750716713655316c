#include "platform/display/viewport.h"

#include <algorithm>

namespace velkaro::platform {

Viewport Viewport::Fit(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight) {
  Viewport v;
  v.outputWidth = outputWidth;
  v.outputHeight = outputHeight;
  v.pictureWidth = pictureWidth;
  v.pictureHeight = pictureHeight;
  if (pictureWidth <= 0 || pictureHeight <= 0) return v;
  v.scale = std::max(1, std::min(outputWidth / pictureWidth, outputHeight / pictureHeight));
  v.left = std::max(0, (outputWidth - pictureWidth * v.scale) / 2);
  v.top = std::max(0, (outputHeight - pictureHeight * v.scale) / 2);
  return v;
}

Rect Viewport::VisiblePicture() const {
  // Whole picture pixels only: a block cut by the output's edge stays out.
  const int width = std::min(pictureWidth, (outputWidth - left) / scale);
  const int height = std::min(pictureHeight, (outputHeight - top) / scale);
  return Rect{0, 0, std::max(0, width), std::max(0, height)};
}

Rect Viewport::ToOutput(const Rect& picture) const {
  return Rect{left + picture.left * scale, top + picture.top * scale, picture.width * scale,
              picture.height * scale};
}

}  // namespace velkaro::platform
