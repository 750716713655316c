#pragma once
// Where the 598 x 368 picture lands in a window or screen of any size: at
// the largest whole-number scale that fits (at least 1), centred, so every
// picture pixel becomes an N x N block and nothing is ever blurred. The
// rest of the output shows the face colour.

#include "media/rect.h"

namespace velkaro::platform {

struct Viewport {
  int scale = 1;
  int left = 0, top = 0;  // output position of the picture's top-left pixel
  int outputWidth = 0, outputHeight = 0;
  int pictureWidth = 0, pictureHeight = 0;  // logical size

  // The largest whole scale at which the picture fits the output, centred.
  // An output smaller than the picture gets scale 1, centred all the same:
  // its middle shows, cut equally on both sides.
  static Viewport Fit(int outputWidth, int outputHeight, int pictureWidth, int pictureHeight);

  // The picture pixels that show in the output (all of them unless it is
  // smaller than the picture, then the middle ones).
  Rect VisiblePicture() const;
  // The output rectangle that shows these picture pixels.
  Rect ToOutput(const Rect& picture) const;
  // The picture pixel under an output position; positions over the face
  // colour around the picture give coordinates outside the picture.
  int PictureX(int outputX) const { return FloorDiv(outputX - left, scale); }
  int PictureY(int outputY) const { return FloorDiv(outputY - top, scale); }

 private:
  static int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
};

}  // namespace velkaro::platform
