// The desktop's scale from its hints, and the window kept within the screen.

#include "platform/display/desktop_scale.h"

#include <gtest/gtest.h>

namespace velkaro::platform {
namespace {

TEST(DesktopScale, TheFirstHintThatSaysSomethingDecides) {
  struct Case {
    DesktopHints hints;
    int scale;
  };
  const Case cases[] = {
      {{}, 1},
      {{std::nullopt, "192", 0}, 2},
      {{std::nullopt, "96", 0}, 1},
      {{std::nullopt, "144", 0}, 1},  // 150 %: the whole part
      {{std::nullopt, "288", 0}, 3},
      {{std::nullopt, "287.9", 0}, 2},
      {{std::nullopt, "72", 0}, 1},  // below 100 % stays 1x
      {{"2", "96", 0}, 2},           // GDK_SCALE first
      {{"1", "192", 0}, 1},
      {{"3", std::nullopt, 2}, 3},
      {{std::nullopt, std::nullopt, 2}, 2},  // a Wayland output at 200 %
      {{std::nullopt, "192", 3}, 2},
      {{"", "192", 0}, 2},     // an empty GDK_SCALE says nothing
      {{"two", "192", 0}, 2},  // nor one that is no number
      {{"0", std::nullopt, 2}, 2},
      {{"-2", std::nullopt, 0}, 1},
      {{std::nullopt, "lots", 0}, 1},
      {{std::nullopt, "192 ", 0}, 2},  // resources may end in blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hints.gdkScale.value_or("-") << " "
                                    << c.hints.xftDpi.value_or("-") << " " << c.hints.outputScale);
    EXPECT_EQ(DesktopScale(c.hints), c.scale);
  }
}

TEST(DesktopScale, TheWindowShrinksToTheLargestScaleTheScreenHolds) {
  // A 4K screen holds 5x of the picture; a 1080p screen with a 27-pixel
  // caption and a 32-pixel panel holds only 2x.
  EXPECT_EQ(FitScale(2, 598, 368, 0, 0, 3840, 2160), 2);
  EXPECT_EQ(FitScale(3, 598, 368, 0, 0, 3840, 2160), 3);
  EXPECT_EQ(FitScale(9, 598, 368, 0, 0, 3840, 2160), 5);
  EXPECT_EQ(FitScale(3, 598, 368, 2, 27, 1920, 1048), 2);
  EXPECT_EQ(FitScale(2, 598, 368, 2, 27, 1920, 763), 2);  // exactly fits
  EXPECT_EQ(FitScale(2, 598, 368, 2, 27, 1920, 762), 1);  // one pixel short
  EXPECT_EQ(FitScale(2, 598, 368, 0, 0, 800, 600), 1);
  EXPECT_EQ(FitScale(4, 598, 368, 0, 0, 320, 240), 1);  // even 1x does not fit: still 1
  EXPECT_EQ(FitScale(1, 598, 368, 0, 0, 3840, 2160), 1);
}

}  // namespace
}  // namespace velkaro::platform
