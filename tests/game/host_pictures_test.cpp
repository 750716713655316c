// What the door hands a host for its own chrome: the pointing hand over the
// link strip and the window's icons.

#include <gtest/gtest.h>

#include <set>

#include "game/door.h"
#include "support/hand_cursor_drawing.h"

namespace velkaro {
namespace {

TEST(HandPointer, HotSpotLiesInTheOpaqueFingertip) {
  const HostPicture hand = HandPointer();
  ASSERT_EQ(hand.width, kHandPointerSize);
  ASSERT_EQ(hand.height, kHandPointerSize);
  ASSERT_EQ(hand.hotX, 6);
  ASSERT_EQ(hand.hotY, 1);
  auto at = [&](int x, int y) { return hand.argb[y * hand.width + x]; };
  EXPECT_EQ(at(6, 1), 0xFFFFFFFFu);  // white inside the finger
  EXPECT_EQ(at(6, 0), 0xFF000000u);  // black outline right above it
  for (int x = 0; x < hand.width; ++x) {
    if (x < 5 || x > 7) {
      EXPECT_EQ(at(x, 0) >> 24, 0u) << "row 0 holds the fingertip only, x " << x;
    }
  }
  // Every pixel is either see-through (all zero) or fully opaque black or white.
  for (uint32_t pixel : hand.argb) {
    EXPECT_TRUE(pixel == 0 || pixel == 0xFF000000u || pixel == 0xFFFFFFFFu) << std::hex << pixel;
  }
}

// Wherever the hand's drawing lives, the pointer keeps every pixel and its
// hot spot exactly as first drawn.
TEST(HandPointer, KeepsItsDrawingPixelForPixel) {
  const HostPicture hand = HandPointer();
  ASSERT_EQ(hand.width, testing_cursor::kSize);
  EXPECT_EQ(hand.hotX, testing_cursor::kHotX);
  EXPECT_EQ(hand.hotY, testing_cursor::kHotY);
  int differences = 0;
  for (int y = 0; y < hand.height; ++y)
    for (int x = 0; x < hand.width; ++x) {
      const uint32_t pixel = hand.argb[y * hand.width + x];
      if (pixel != testing_cursor::ExpectedArgb(x, y) && ++differences == 1)
        ADD_FAILURE() << "first difference at (" << x << ", " << y << "): " << std::hex << pixel;
    }
  EXPECT_EQ(differences, 0);
}

TEST(WindowIcons, EveryBuiltInSizeSmallestFirstWithRealAlpha) {
  const std::vector<HostPicture> icons = WindowIcons();
  std::vector<int> sizes;
  for (const HostPicture& icon : icons) {
    sizes.push_back(icon.width);
    EXPECT_EQ(icon.width, icon.height);
    ASSERT_EQ(icon.argb.size(), size_t(icon.width) * icon.height);
    std::set<uint32_t> alphas;
    for (uint32_t pixel : icon.argb) alphas.insert(pixel >> 24);
    EXPECT_TRUE(alphas.count(0) && alphas.count(255))
        << icon.width << " px: a shape on a see-through ground";
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

}  // namespace
}  // namespace velkaro
