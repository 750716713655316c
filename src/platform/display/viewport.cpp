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
  // Negative when the output is the smaller: the picture is cut equally on
  // both sides, its middle shown.
  v.left = (outputWidth - pictureWidth * v.scale) / 2;
  v.top = (outputHeight - pictureHeight * v.scale) / 2;
  return v;
}

Rect Viewport::VisiblePicture() const {
  // Whole picture pixels only: a block cut by the output's edge stays out.
  const int firstX = left < 0 ? (-left + scale - 1) / scale : 0;
  const int firstY = top < 0 ? (-top + scale - 1) / scale : 0;
  const int endX = std::min(pictureWidth, FloorDiv(outputWidth - left, scale));
  const int endY = std::min(pictureHeight, FloorDiv(outputHeight - top, scale));
  return Rect{firstX, firstY, std::max(0, endX - firstX), std::max(0, endY - firstY)};
}

Rect Viewport::ToOutput(const Rect& picture) const {
  return Rect{left + picture.left * scale, top + picture.top * scale, picture.width * scale,
              picture.height * scale};
}

}  // namespace velkaro::platform
