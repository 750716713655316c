/*
 * Composes the stage into a 598 x 368 buffer that starts filled with a marker colour, then reads
 * pixels back. The tests check the background modes, stacking by layer and creation order,
 * clipping, and the truncation of fractional positions toward zero. They also check the exact
 * blend of object alpha with each pixel's top byte, the transparent colour, hidden and pictureless
 * objects, agreement between opaque-run and per-pixel drawing, and the dirty rectangles TakeDirty
 * hands out after changes.
 */
#include <gtest/gtest.h>

#include <random>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

class StageDraw : public ::testing::Test, public StageRig {
 protected:
  // Pixels that Compose leaves alone keep this marker, which shows which pixels were never
  // written.
  std::vector<uint32_t> frame = std::vector<uint32_t>(598 * 368, 0xDEADBEu);
  // Compose takes the stage region, the destination and its row stride in pixels; At reads the
  // buffer back with the same stride.
  void ComposeAll() { stage.Compose(Rect{0, 0, 598, 368}, frame.data(), 598); }
  uint32_t At(int x, int y) const { return frame[static_cast<size_t>(y) * 598 + x]; }
  // Creates an object on the given layer with the given alpha; alpha 0 copies pixels unchanged.
  ObjectId Put(PicturePtr p, int x, int y, int layer = 0, int alpha = 0) {
    Template t = MakeTemplate(std::move(p), layer);
    t.alpha = alpha;
    return stage.CreateObject(t, x, y);
  }
};

TEST_F(StageDraw, BackgroundColourAndPictureModes) {
  auto pic = SolidPicture(2, 2, 0x00FF00);
  struct Case {
    int mode;
    int x, y;
    uint32_t expected;
  };
  // A green 2 x 2 picture over blue. Mode 0 puts it once at the top-left, and mode 1 stretches it
  // over the whole stage. Mode 2 centres it at ((598 - 2) / 2, (368 - 2) / 2) = (298, 183), so
  // (300, 183) is just past it. Mode 3 tiles it into the far corner.
  const Case cases[] = {
      {0, 0, 0, 0x00FF00},     {0, 2, 0, 0x0000FF},
      {0, 597, 367, 0x0000FF}, {1, 300, 200, 0x00FF00},  // stretched over everything
      {2, 298, 183, 0x00FF00}, {2, 0, 0, 0x0000FF},
      {2, 300, 183, 0x0000FF}, {3, 597, 367, 0x00FF00},  // tiled
  };
  for (const Case& c : cases) {
    stage.SetBackground(pic, c.mode, 0x0000FF);
    ComposeAll();
    EXPECT_EQ(At(c.x, c.y), c.expected) << "mode " << c.mode << " at " << c.x << "," << c.y;
  }
  // With no picture and this colour value, the stage falls back to the face colour.
  stage.SetBackground(nullptr, 0, 0xFF000000u);
  ComposeAll();
  EXPECT_EQ(At(10, 10), MakeRgb(240, 240, 240)) << "the default colour is the face colour";
}

TEST_F(StageDraw, LaterAndHigherObjectsAreOnTop) {
  stage.SetBackground(nullptr, 0, 0);
  Put(SolidPicture(10, 10, 0x000003), 0, 0, 1);  // higher layer, created first
  Put(SolidPicture(10, 10, 0x000001), 5, 0);
  Put(SolidPicture(10, 10, 0x000002), 8, 0);
  ComposeAll();
  // At x 6 the layer-1 block wins over the earlier layer-0 one. At 12 the later of the two layer-0
  // blocks wins, and 19 is past the last block, which ends at 17.
  EXPECT_EQ(At(6, 0), 0x000003u);
  EXPECT_EQ(At(12, 0), 0x000002u);
  EXPECT_EQ(At(16, 0), 0x000002u);
  EXPECT_EQ(At(19, 0), 0x000000u);
}

TEST_F(StageDraw, ClippedAndTruncatedTowardZero) {
  stage.SetBackground(nullptr, 0, 0);
  ObjectId a = Put(SolidPicture(1, 1, 0x0A0A0A), 12, 100);
  ObjectId b = Put(SolidPicture(1, 1, 0x0B0B0B), 0, 200);
  ObjectId edge = Put(SolidPicture(10, 10, 0x0C0C0C), -5, 363);
  Put(SolidPicture(10, 10, 0x0D0D0D), -10, 0);  // wholly outside
  AdvanceParams p;
  p.step = 1;
  p.distance = 1;
  stage.SetAngle(a, 135);  // 12 -> 12.707
  stage.SetAngle(b, 225);  // 0 -> -0.707
  stage.AutoAdvance(a, p);
  stage.AutoAdvance(b, p);
  // One tick moves each object by one step of 1.
  RunFor(5);
  EXPECT_NEAR(stage.Find(a)->x, 12.707, 1e-3);
  EXPECT_NEAR(stage.Find(b)->x, -0.707, 1e-3);
  // Drawing truncates toward zero: 12.707 draws at column 12, and -0.707 at column 0 rather than
  // -1.
  ComposeAll();
  EXPECT_EQ(At(12, 100), 0x0A0A0Au);
  EXPECT_EQ(At(0, 200), 0x0B0B0Bu);
  // edge spans x -5..4 and y 363..372, so only columns 0..4 of rows 363..367 are drawn.
  EXPECT_EQ(At(0, 367), 0x0C0C0Cu);
  EXPECT_EQ(At(4, 363), 0x0C0C0Cu);
  EXPECT_EQ(At(5, 363), 0u);
  EXPECT_EQ(At(0, 0), 0u);
  (void)edge;
}

TEST_F(StageDraw, AlphaAndPixelTransparencyBlendExactly) {
  struct Case {
    int alpha;
    uint32_t pixel, background, expected;
  };
  const Case cases[] = {
      {0, 0x00C86400, 0x000000, 0xC86400},    // opaque: copied
      {50, 0x00C86400, 0x000000, 0x643200},   // a = 128: 200*127/255 = 99.6 -> 100
      {50, 0x00000000, 0xFFFFFF, 0x808080},   // 255 - 127 = 128, rounded toward the nearest
      {0, 0x80C86400, 0x000000, 0x643200},    // transparency byte 128 alone
      {100, 0x00C86400, 0x123456, 0x123456},  // fully transparent
      {10, 0xE6FFFFFF, 0x000000, 0x000000},   // 26 + 230 >= 255: skipped
      {10, 0xD0FFFFFF, 0x000000, 0x151515},   // o = 26 + 208 = 234: 255*21/255 = 21
  };
  // Each case uses its own rig and a 1 x 1 picture whose frame keeps the default
  // transparentColour. The case is composed into a single pixel with stride 1.
  for (const Case& c : cases) {
    StageRig rig;
    rig.stage.SetBackground(nullptr, 0, c.background);
    auto p = std::make_shared<Picture>();
    p->width = p->height = 1;
    p->frames.push_back(Frame{});
    p->frames[0].pixels = {c.pixel};
    p->Finish();
    Template t = MakeTemplate(p);
    t.alpha = c.alpha;
    rig.stage.CreateObject(t, 0, 0);
    uint32_t out = 0;
    rig.stage.Compose(Rect{0, 0, 1, 1}, &out, 1);
    EXPECT_EQ(out, c.expected) << std::hex << "alpha " << std::dec << c.alpha << " pixel "
                               << std::hex << c.pixel;
  }
}

TEST_F(StageDraw, TransparentColourHiddenAndPictureless) {
  stage.SetBackground(nullptr, 0, 0x111111);
  // The # cells are drawn in 0x222222 and the . cells are clear, so (1, 0) shows the background.
  // The hidden block at 10 and the pictureless object at 20 draw nothing.
  Put(MaskPicture({"#.", ".#"}, 0x222222), 0, 0);
  ObjectId hidden = Put(SolidPicture(2, 2, 0x333333), 10, 0);
  stage.SetVisible(hidden, false);
  Put(nullptr, 20, 0);
  ComposeAll();
  EXPECT_EQ(At(0, 0), 0x222222u);
  EXPECT_EQ(At(1, 0), 0x111111u);
  EXPECT_EQ(At(10, 0), 0x111111u);
}

TEST_F(StageDraw, OpaqueRunsMatchPixelByPixelDrawing) {
  std::mt19937 rng(7);
  stage.SetBackground(nullptr, 0, 0x010101);
  auto p = std::make_shared<Picture>();
  p->width = 150;  // three mask words per row
  p->height = 9;
  Frame f;
  f.transparentColour = 0xFFFFFF;
  for (int i = 0; i < p->width * p->height; ++i)
    f.pixels.push_back(rng() % 3 == 0 ? 0xFFFFFFu : (rng() & 0xFFFFFEu));
  p->frames.push_back(f);
  p->Finish();
  // Placed at (-7, 3), the picture is clipped on the left. The region starts 27 columns into it
  // and ends before its right edge, so runs are cut at both sides of the region.
  Put(p, -7, 3);
  const Rect region{20, 5, 100, 4};
  stage.Compose(region, frame.data(), 598);
  for (int y = 0; y < 368; ++y)
    for (int x = 0; x < 598; ++x) {
      uint32_t expected = 0xDEADBE;  // outside the region: untouched
      if (x >= region.left && x < region.Right() && y >= region.top && y < region.Bottom()) {
        const uint32_t px = f.pixels[(y - 3) * p->width + (x + 7)];
        expected = px == 0xFFFFFFu ? 0x010101u : px;
      }
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
    }
}

TEST_F(StageDraw, ChangesLeaveDirtyRectangles) {
  ObjectId id = Put(SolidPicture(10, 10), 100, 100);
  // Creating the object dirties its rectangle. TakeDirty hands that rectangle over once and leaves
  // the list empty.
  EXPECT_EQ(stage.TakeDirty(), (std::vector<Rect>{{100, 100, 10, 10}}));
  EXPECT_TRUE(stage.TakeDirty().empty());
  stage.MoveObject(id, 103, 100);
  // A short move gives one rectangle joining the old and new places, covering columns 100..112. A
  // far move gives the two places apart.
  EXPECT_EQ(stage.TakeDirty(), (std::vector<Rect>{{100, 100, 13, 10}}));
  stage.MoveObject(id, 300, 100);
  EXPECT_EQ(stage.TakeDirty(), (std::vector<Rect>{{103, 100, 10, 10}, {300, 100, 10, 10}}));
  stage.MoveObject(id, 700, 100);  // off the stage: only the old place
  EXPECT_EQ(stage.TakeDirty(), (std::vector<Rect>{{300, 100, 10, 10}}));
  // Forty 2 x 2 objects 14 apart give at most 16 rectangles. Their union is still exactly the span
  // from the first object to the last (39 x 14 + 2 = 548 wide).
  for (int i = 0; i < 40; ++i) Put(SolidPicture(2, 2), i * 14, 300);
  const auto many = stage.TakeDirty();
  EXPECT_LE(many.size(), 16u);
  Rect all;
  for (const Rect& r : many) all = all.Union(r);
  EXPECT_EQ(all, (Rect{0, 300, 548, 2}));
}

}  // namespace
}  // namespace velkaro::testing
