// Where the picture lands in outputs of every shape, and how pointer
// positions map back onto picture pixels.

#include "platform/display/viewport.h"

#include <gtest/gtest.h>

namespace velkaro::platform {
namespace {

TEST(Viewport, LargestWholeScaleThatFitsCentredInTheOutput) {
  struct Case {
    int width, height;
    int scale, left, top;
  };
  const Case cases[] = {
      {598, 368, 1, 0, 0},        // the window at 1x
      {1196, 736, 2, 0, 0},       // exactly 2x
      {1794, 1104, 3, 0, 0},      // exactly 3x
      {1195, 736, 1, 298, 184},   // one pixel short of 2x: 1x, centred
      {3840, 2160, 5, 425, 160},  // a 4K screen: 5 x 598 = 2990, 5 x 368 = 1840
      {1920, 1080, 2, 362, 172}, {1366, 768, 2, 85, 16}, {2000, 740, 2, 402, 2},  // height decides
      {1200, 5000, 2, 2, 2132},                                                   // width decides
  };
  for (const Case& c : cases) {
    Viewport v = Viewport::Fit(c.width, c.height, 598, 368);
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(v.scale, c.scale);
    EXPECT_EQ(v.left, c.left);
    EXPECT_EQ(v.top, c.top);
    EXPECT_EQ(v.VisiblePicture(), (Rect{0, 0, 598, 368}));
    EXPECT_EQ(v.ToOutput({0, 0, 598, 368}), (Rect{c.left, c.top, 598 * c.scale, 368 * c.scale}));
  }
}

// A screen too small for the picture (fullscreen on 320 x 240, say) shows
// its middle at 1x, cut equally on both sides (to a pixel when the
// difference is odd).
TEST(Viewport, AnOutputSmallerThanThePictureShowsItsMiddleAt1x) {
  struct Case {
    int width, height;
    int left, top;
    Rect visible;
  };
  const Case cases[] = {
      {320, 240, -139, -64, {139, 64, 320, 240}},
      {500, 300, -49, -34, {49, 34, 500, 300}},
      {501, 301, -48, -33, {48, 33, 501, 301}},
      {1000, 300, 201, -34, {0, 34, 598, 300}},  // wide enough, too short
      {598, 367, 0, 0, {0, 0, 598, 367}},        // one row short: the last row goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Viewport v = Viewport::Fit(c.width, c.height, 598, 368);
    EXPECT_EQ(v.scale, 1);
    EXPECT_EQ(v.left, c.left);
    EXPECT_EQ(v.top, c.top);
    EXPECT_EQ(v.VisiblePicture(), c.visible);
    const Rect shown = v.ToOutput(v.VisiblePicture());
    EXPECT_GE(shown.left, 0);
    EXPECT_GE(shown.top, 0);
    EXPECT_LE(shown.left + shown.width, c.width);
    EXPECT_LE(shown.top + shown.height, c.height);
    EXPECT_EQ(v.PictureX(shown.left), c.visible.left) << "the pointer on the first pixel shown";
    EXPECT_EQ(v.PictureY(shown.top), c.visible.top);
  }
}

TEST(Viewport, PointerPositionsMapToThePixelUnderThem) {
  Viewport v = Viewport::Fit(1920, 1080, 598, 368);  // 2x at (362, 172)
  EXPECT_EQ(v.PictureX(362), 0);
  EXPECT_EQ(v.PictureX(363), 0);
  EXPECT_EQ(v.PictureX(364), 1);
  EXPECT_EQ(v.PictureX(362 + 1195), 597);
  EXPECT_EQ(v.PictureX(362 + 1196), 598) << "the face colour right of the picture";
  EXPECT_EQ(v.PictureX(361), -1) << "the face colour left of the picture, not pixel 0";
  EXPECT_EQ(v.PictureX(0), -181);
  EXPECT_EQ(v.PictureY(172 + 2 * 352), 352) << "the link strip's first row";
  EXPECT_EQ(v.PictureY(171), -1);
  Viewport three = Viewport::Fit(1794, 1104, 598, 368);
  EXPECT_EQ(three.PictureX(8), 2);
  EXPECT_EQ(three.PictureY(1103), 367);
}

TEST(Viewport, ToOutputScalesChangedRectangles) {
  Viewport v = Viewport::Fit(1794 + 10, 1104 + 4, 598, 368);  // 3x at (5, 2)
  EXPECT_EQ(v.ToOutput({10, 20, 30, 40}), (Rect{35, 62, 90, 120}));
}

}  // namespace
}  // namespace velkaro::platform
