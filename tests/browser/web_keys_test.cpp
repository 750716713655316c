#include "browser/web_keys.h"

#include <gtest/gtest.h>

#include "game/door.h"

namespace velkaro::browser {
namespace {

struct KeyCase {
  const char* code;
  const char* key;
  int keyCode;
  int expected;
};

// The same codes as the desktop's key map for the same keys.
TEST(WebKeys, MapsBrowserKeysToTheDesktopsCodes) {
  const KeyCase cases[] = {
      {"ArrowLeft", "ArrowLeft", 37, vk::kLeft},
      {"ArrowRight", "ArrowRight", 39, vk::kRight},
      {"Space", " ", 32, vk::kSpace},
      {"F2", "F2", 113, vk::kF2},
      {"Escape", "Escape", 27, vk::kEscape},
      {"KeyA", "a", 65, 'A'},
      {"KeyQ", "a", 65, 'Q'},  // the physical key on a French layout
      {"Digit7", "7", 55, '7'},
      {"Numpad7", "7", 103, '7'},                // keypad digits are the top-row digits
      {"Numpad4", "ArrowLeft", 100, vk::kLeft},  // Num Lock off: an arrow
      {"NumpadSubtract", "-", 109, 189},
      {"NumpadDecimal", ".", 110, 190},
      {"NumpadDivide", "/", 111, 191},
      {"NumpadEnter", "Enter", 13, vk::kReturn},
      {"Semicolon", ";", 59, 186},  // Firefox says 59, the desktop 186
      {"Minus", "-", 173, 189},
      {"ShiftLeft", "Shift", 16, vk::kShift},
      {"", "Unidentified", 0, 0},
      {"Lang1", "HangulMode", 21, 21},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(VirtualKeyFor(c.code, c.key, c.keyCode), c.expected) << c.code << " " << c.key;
}

TEST(WebKeys, AModifierKeyDoesNotCountItself) {
  EXPECT_EQ(ModifierState(true, true, true, 'A'), vk::kModCtrl | vk::kModShift | vk::kModAlt);
  EXPECT_EQ(ModifierState(false, true, false, vk::kShift), 0);
  EXPECT_EQ(ModifierState(true, true, false, vk::kShift), vk::kModCtrl);
  EXPECT_EQ(ModifierState(false, false, true, vk::kAlt), 0);
}

TEST(WebKeys, OnlyTheGamesKeysAreKeptFromThePage) {
  for (int key : {vk::kSpace, vk::kLeft, vk::kRight, vk::kUp, vk::kDown, vk::kF2, vk::kEscape})
    EXPECT_TRUE(KeepFromPage(key)) << key;
  // Reload, the developer tools and typing stay the browser's.
  for (int key : {116, 123, int{'R'}, int{'A'}, vk::kControl})
    EXPECT_FALSE(KeepFromPage(key)) << key;
}

}  // namespace
}  // namespace velkaro::browser
