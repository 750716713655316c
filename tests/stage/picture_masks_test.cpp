// The mask questions against a pixel-by-pixel reference, over random shapes
// of one and of several words per row, at every placement near each other.
#include "stage/collision/picture_masks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace velkaro {
namespace {

// Random solid pixels (about `fill` of them, and the centre one), ground colour
// transparent; a few rows and columns at the edges may stay empty, so that the
// solid box is not always the picture.
PicturePtr RandomShape(std::mt19937& rng, int w, int h, double fill) {
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  Frame f;
  f.transparentColour = 0xFFFFFF;
  std::bernoulli_distribution solid(fill);
  const int margin = std::min(static_cast<int>(rng() % 3), (std::min(w, h) - 1) / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= margin && y >= margin && x < w - margin && y < h - margin;
      f.pixels.push_back(inside && solid(rng) ? 0x204060u : 0xFFFFFFu);
    }
  f.pixels[static_cast<size_t>(h / 2) * w + w / 2] = 0x204060u;  // never all ground
  p->frames.push_back(std::move(f));
  p->Finish();
  return p;
}

bool ReferenceOverlap(const Picture& a, int ax, int ay, const Picture& b, int bx, int by) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const int u = ax + x - bx, v = ay + y - by;
      if (u >= 0 && v >= 0 && u < b.width && v < b.height && a.SolidAt(0, x, y) &&
          b.SolidAt(0, u, v))
        return true;
    }
  return false;
}

struct SizeCase {
  int aw, ah, bw, bh;
  double fill;
};

TEST(StageMasks, OverlapAgreesWithThePixelsAtEveryNearbyPlacement) {
  std::mt19937 rng(5);
  const SizeCase cases[] = {
      {15, 15, 64, 20, 0.5},   // a mine and a submarine: one word each
      {1, 1, 64, 3, 0.9},      // single pixels against a full word
      {63, 7, 65, 9, 0.05},    // sparse, a word edge on either side
      {70, 12, 150, 10, 0.2},  // several words each
      {9, 40, 200, 5, 0.3},    // narrow and tall against wide and flat
  };
  for (const SizeCase& c : cases) {
    for (int round = 0; round < 3; ++round) {
      PicturePtr a = RandomShape(rng, c.aw, c.ah, c.fill);
      PicturePtr b = RandomShape(rng, c.bw, c.bh, c.fill);
      int hits = 0;
      for (int y = -c.ah - 2; y <= c.bh + 2; ++y)
        for (int x = -c.aw - 2; x <= c.bw + 2; ++x) {
          const bool expected = ReferenceOverlap(*a, x + 3, y - 7, *b, 3, -7);
          hits += expected;
          ASSERT_EQ(SolidsOverlap(*a, a->frames[0], x + 3, y - 7, *b, b->frames[0], 3, -7),
                    expected)
              << c.aw << "x" << c.ah << " at " << x << "," << y << " on " << c.bw << "x" << c.bh;
          ASSERT_EQ(SolidsOverlap(*b, b->frames[0], 3, -7, *a, a->frames[0], x + 3, y - 7),
                    expected)
              << "the other way round";
        }
      EXPECT_GT(hits, 0) << "the shapes never met: the case proves nothing";
    }
  }
}

TEST(StageMasks, SolidBoxHoldsExactlyTheSolidPixels) {
  auto p = std::make_shared<Picture>();
  p->width = 70;
  p->height = 5;
  Frame f;
  f.transparentColour = 0xFFFFFF;
  f.pixels.assign(70 * 5, 0xFFFFFF);
  f.pixels[1 * 70 + 3] = 0x000001;
  f.pixels[3 * 70 + 66] = 0x000001;
  Frame empty = f;
  empty.pixels.assign(70 * 5, 0xFFFFFF);
  p->frames = {f, empty};
  p->Finish();
  const Frame& solid = p->frames[0];
  EXPECT_EQ((Rect{solid.solidLeft, solid.solidTop, solid.solidRight - solid.solidLeft,
                  solid.solidBottom - solid.solidTop}),
            (Rect{3, 1, 64, 3}));
  const Frame& clear = p->frames[1];
  EXPECT_FALSE(clear.anySolid);
  EXPECT_TRUE(CommonSolidBox(clear, 0, 0, solid, 0, 0).Empty());
  EXPECT_FALSE(SolidsOverlap(*p, clear, 0, 0, *p, solid, 0, 0)) << "nothing solid meets nothing";
  EXPECT_TRUE(SolidsOverlap(*p, solid, 0, 0, *p, solid, 0, 0));
  EXPECT_FALSE(SolidsOverlap(*p, solid, 0, 0, *p, solid, 1, 0)) << "two lone pixels, shifted";
  EXPECT_TRUE(SolidsOverlap(*p, solid, 0, 0, *p, solid, -63, -2)) << "its (66, 3) on our (3, 1)";
}

TEST(StageMasks, RunsCoverExactlyTheSolidPixelsInOrder) {
  std::mt19937 rng(9);
  for (const SizeCase& c : {SizeCase{1, 1, 0, 0, 0.5}, SizeCase{64, 9, 0, 0, 0.5},
                            SizeCase{130, 6, 0, 0, 0.9}, SizeCase{70, 4, 0, 0, 0.02}}) {
    PicturePtr p = RandomShape(rng, c.aw, c.ah, c.fill);
    const Frame& f = p->frames[0];
    ASSERT_EQ(f.runStart.size(), static_cast<size_t>(p->height) + 1);
    for (int y = 0; y < p->height; ++y) {
      std::vector<bool> covered(p->width, false);
      int lastEnd = -1;
      for (uint32_t i = f.runStart[y]; i < f.runStart[y + 1]; ++i) {
        const Frame::Run r = f.runs[i];
        ASSERT_GT(r.begin, lastEnd) << "runs ascend and never touch: they are maximal";
        ASSERT_LT(r.begin, r.end);
        ASSERT_LE(r.end, p->width);
        for (int x = r.begin; x < r.end; ++x) covered[x] = true;
        lastEnd = r.end;
      }
      for (int x = 0; x < p->width; ++x)
        ASSERT_EQ(covered[x], p->SolidAt(0, x, y))
            << c.aw << "x" << c.ah << " at " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace velkaro
