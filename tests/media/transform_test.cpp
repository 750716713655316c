/*
 * Tests BuildDisplayedPicture, which makes the picture shown for a source Picture under a
 * PictureSettings. Neutral settings hand back the very source pointer, quarter turns and flips
 * move each pixel to a place the mapping predicts, a free angle widens the box and leaves its
 * corners see-through, zoom takes the nearest pixel, and tint and light change only solid pixels.
 * Numbered builds a two-frame source whose pixel values are all distinct, so ExpectMapped can
 * check a mapping just by comparing values. Equal source and settings must also share one result,
 * and that result keeps its source alive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "media/picture_transform.h"

namespace velkaro {

namespace {

// A w x h picture of two frames whose pixels are all different; frame 1 is
// frame 0 plus 0x100, and the colour 0x000005 is the transparent colour.
std::shared_ptr<Picture> Numbered(int w, int h) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  for (int f = 0; f < 2; ++f) {
    Frame frame;
    for (int i = 0; i < w * h; ++i)
      frame.pixels.push_back(static_cast<uint32_t>(i + 1 + f * 0x100));
    frame.transparentColour = 0x000005;
    frame.displayMs = 100 + f;
    p->frames.push_back(std::move(frame));
  }
  p->Finish();
  return p;
}

PictureSettings Turned(int angle, int turnType = 0) {
  PictureSettings s;
  // Without rotateFollow the angle does nothing, as the neutral test's unturned 90 shows.
  s.rotateFollow = true;
  s.angle = angle;
  s.turnType = turnType;
  return s;
}

uint32_t At(const Picture& p, int frame, int x, int y) {
  // Pixels are stored row by row: at width 5, (2, 1) is index 1 * 5 + 2 = 7.
  return p.frames[frame].pixels[static_cast<size_t>(y) * p.width + x];
}

using Mapping = std::function<std::pair<int, int>(int x, int y, int w, int h)>;

// Every source pixel (x, y) lands exactly where `where` says, in both frames.
void ExpectMapped(const Picture& src, const Picture& out, const Mapping& where) {
  for (int f = 0; f < 2; ++f) {
    EXPECT_EQ(out.frames[f].transparentColour, src.frames[f].transparentColour);
    EXPECT_EQ(out.frames[f].displayMs, src.frames[f].displayMs);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x) {
        // The mapping gets the source size so it can count from the far edge, as w - 1 - x does.
        auto [tx, ty] = where(x, y, src.width, src.height);
        // ASSERT leaves this helper at the first wrong pixel, so a bad mapping reports one line
        // and not fifteen.
        ASSERT_EQ(At(out, f, tx, ty), At(src, f, x, y)) << x << "," << y;
      }
  }
}

}  // namespace

TEST(Transform, NeutralSettingsGiveTheSourceItself) {
  PicturePtr src = Numbered(5, 3);
  // Each of these counts as neutral: rotateFollow off with angle 90, a turnType of 4 beyond the
  // flips 1 to 3, and a negative trendDepth.
  PictureSettings unturned = Turned(90);
  unturned.rotateFollow = false;
  PictureSettings flipOutOfRange, negativeTint;
  flipOutOfRange.turnType = 4;
  negativeTint.trendDepth = -5;
  for (const PictureSettings& s :
       {PictureSettings{}, Turned(0), unturned, flipOutOfRange, negativeTint})
    EXPECT_EQ(BuildDisplayedPicture(src, s), src);
  // No source gives no picture.
  EXPECT_EQ(BuildDisplayedPicture(nullptr, Turned(90)), nullptr);
}

TEST(Transform, QuarterTurnsMoveEveryPixelExactly) {
  struct Case {
    int angle;
    bool swaps;
    Mapping where;
  };
  const Case cases[] = {
      {90, true,
       [](int x, int y, int, int h) {
         // On the 5 x 3 source a clockwise quarter turn sends (0, 0) to (2, 0) and (4, 2) to (0,
         // 4) of the 3 x 5 result.
         return std::pair{h - 1 - y, x};
       }},
      {180, false,
       [](int x, int y, int w, int h) {
         return std::pair{w - 1 - x, h - 1 - y};
       }},
      {270, true,
       [](int x, int y, int w, int) {
         return std::pair{y, w - 1 - x};
       }},
      {-90, true,
       [](int x, int y, int w, int) {
         // A turn of -90 lands every pixel where 270 does.
         return std::pair{y, w - 1 - x};
       }},
  };
  PicturePtr src = Numbered(5, 3);
  for (const Case& c : cases) {
    PicturePtr out = BuildDisplayedPicture(src, Turned(c.angle));
    ASSERT_TRUE(out && out->Usable());
    // Odd quarter turns swap width and height.
    EXPECT_EQ(out->width, c.swaps ? 3 : 5) << c.angle;
    EXPECT_EQ(out->height, c.swaps ? 5 : 3) << c.angle;
    ExpectMapped(*src, *out, c.where);
  }
}

TEST(Transform, FlipsComeBeforeTheTurn) {
  struct Case {
    PictureSettings settings;
    Mapping where;
  };
  PictureSettings leftRight, topBottom, both;
  leftRight.turnType = 1;
  topBottom.turnType = 2;
  both.turnType = 3;
  const Case cases[] = {
      {leftRight,
       [](int x, int y, int w, int) {
         return std::pair{w - 1 - x, y};
       }},
      {topBottom,
       [](int x, int y, int, int h) {
         return std::pair{x, h - 1 - y};
       }},
      {both,
       [](int x, int y, int w, int h) {
         return std::pair{w - 1 - x, h - 1 - y};
       }},
      // Mirrored left to right first, then turned a quarter clockwise.
      {Turned(90, 1),
       [](int x, int y, int w, int h) {
         // On 4 x 3 the mirror sends (x, y) to (3 - x, y), and the turn then sends that to (2 - y,
         // 3 - x), so (0, 0) ends at (2, 3).
         return std::pair{h - 1 - y, w - 1 - x};
       }},
  };
  PicturePtr src = Numbered(4, 3);
  for (const Case& c : cases) {
    PicturePtr out = BuildDisplayedPicture(src, c.settings);
    ASSERT_TRUE(out && out->Usable());
    ExpectMapped(*src, *out, c.where);
  }
}

TEST(Transform, FreeAngleFillsTheBoundingBoxWithSeeThroughCorners) {
  auto src = std::make_shared<Picture>();
  src->width = src->height = 10;
  src->frames.resize(1);
  src->frames[0].pixels.assign(100, 0x00AA00);
  src->Finish();
  PicturePtr out = BuildDisplayedPicture(src, Turned(45));
  ASSERT_TRUE(out && out->Usable());
  EXPECT_EQ(out->width, 15);  // 10 * sqrt(2) = 14.14, rounded up
  EXPECT_EQ(out->height, 15);
  // The corners and (2, 2) lie outside the turned square, so they hold 0xFF000000 and are not
  // solid.
  for (auto [x, y] : {std::pair{0, 0}, {14, 0}, {0, 14}, {14, 14}, {2, 2}}) {
    EXPECT_EQ(At(*out, 0, x, y), 0xFF000000u) << x << "," << y;
    EXPECT_FALSE(out->SolidAt(0, x, y));
  }
  // The centre and the middle of each edge are still covered by the diamond the square turns into.
  for (auto [x, y] : {std::pair{7, 7}, {7, 0}, {0, 7}, {14, 7}, {7, 14}})
    EXPECT_EQ(At(*out, 0, x, y), 0x00AA00u) << x << "," << y;
}

TEST(Transform, ZoomTakesTheNearestPixel) {
  PicturePtr src = Numbered(4, 2);
  PictureSettings twice, half, none;
  // zoom counts in thousandths: 2000 doubles, 500 halves, and 0 leaves a picture that is not
  // Usable.
  twice.zoom = 2000;
  half.zoom = 500;
  none.zoom = 0;
  PicturePtr big = BuildDisplayedPicture(src, twice);
  ASSERT_EQ(big->width, 8);
  ASSERT_EQ(big->height, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(*big, 1, x, y), At(*src, 1, x / 2, y / 2));
  PicturePtr small = BuildDisplayedPicture(src, half);
  ASSERT_EQ(small->width, 2);
  ASSERT_EQ(small->height, 1);
  EXPECT_FALSE(BuildDisplayedPicture(src, none)->Usable());
}

TEST(Transform, TintAndLightChangeOnlySolidPixels) {
  PicturePtr src = Numbered(4, 2);  // pixel 5 of frame 0 is the transparent colour
  PictureSettings red, bright, dark;
  red.trendColor = 0xFF0000;
  red.trendDepth = 100;
  bright.light = 300;
  dark.light = -300;
  struct Case {
    PictureSettings settings;
    uint32_t solid;
  };
  for (const Case& c : {Case{red, 0xFF0000}, Case{bright, 0xFFFFFF}, Case{dark, 0x000000}}) {
    PicturePtr out = BuildDisplayedPicture(src, c.settings);
    ASSERT_TRUE(out && out->Usable());
    // (0, 0) holds value 1, a solid pixel, which full tint or light of plus or minus 300 drives to
    // the tint colour, white or black.
    EXPECT_EQ(At(*out, 0, 0, 0), c.solid);
    EXPECT_EQ(At(*out, 0, 0, 1), 0x000005u);  // the see-through pixel stays
    EXPECT_FALSE(out->SolidAt(0, 0, 1));
  }
  PictureSettings halfway;
  // (3, 1) holds 8; half way toward blue moves only the blue byte, and half of 247 rounded up
  // makes 132, that is 0x84.
  halfway.trendColor = 0x0000FF;
  halfway.trendDepth = 50;
  EXPECT_EQ(At(*BuildDisplayedPicture(src, halfway), 0, 3, 1), 0x000084u);  // 8 + (255-8)/2
}

TEST(Transform, EqualSourceAndSettingsShareOnePicture) {
  auto src = Numbered(5, 3);
  // The weak pointer watches the source without keeping it alive.
  std::weak_ptr<Picture> watch = src;
  PicturePtr a = BuildDisplayedPicture(src, Turned(180));
  EXPECT_EQ(BuildDisplayedPicture(src, Turned(180)), a);
  EXPECT_NE(BuildDisplayedPicture(src, Turned(90)), a);
  // A different source with equal pixels gets its own result: sharing goes by the source object,
  // not its contents.
  EXPECT_NE(BuildDisplayedPicture(Numbered(5, 3), Turned(180)), a);
  // The result keeps its source alive, so the source's address stays its own.
  src.reset();
  EXPECT_FALSE(watch.expired());
  a.reset();
  // Once the last holder lets go of the result nothing else holds it, so the source is freed with
  // it.
  EXPECT_TRUE(watch.expired());
}

}  // namespace velkaro
