/*
 * These tests cover the headless runner's input. ParseScript turns timed lines into ScriptEvents
 * sorted by time, and a "press" becomes a down followed by an up. KeyCodeFromName maps key names
 * or numbers to codes. VirtualKeyboard holds keys, releases their due events with auto-repeat, and
 * reports modifiers.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "input_script.h"
#include "stage/key_codes.h"
#include "virtual_keyboard.h"

namespace velkaro::headless {
namespace {

using Kind = ScriptEvent::Kind;

// After sorting: F2 down at 100, F2 up at 105 (one 5 ms tick later), key 65 down at 200, Left up
// at 300.
TEST(InputScript, ParsesEventsSortedWithPressAsDownThenUpOneTickLater) {
  std::istringstream in(
      "# a comment line\n"
      "\n"
      "300 up left   # trailing comment\n"
      "100 press F2\n"
      "200 down 65\n");
  std::vector<ScriptEvent> events;
  std::string error;
  ASSERT_TRUE(ParseScript(in, events, error)) << error;
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].atMs, 100u);
  EXPECT_EQ(events[0].kind, Kind::kDown);
  EXPECT_EQ(events[0].key, vk::kF2);
  EXPECT_EQ(events[1].atMs, 105u);
  EXPECT_EQ(events[1].kind, Kind::kUp);
  EXPECT_EQ(events[2].key, 65);
  EXPECT_EQ(events[3].key, vk::kLeft);
}

TEST(InputScript, RejectsMalformedLinesNamingTheLine) {
  for (const char* bad : {"abc down F2", "100 hold F2", "100 down", "100 down Nokey",
                          "100 down F2 extra", "-5 down F2", "100 down 999"}) {
    std::istringstream in(std::string("1 press F2\n") + bad + "\n");
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseScript(in, events, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// Names ignore case. An unknown name such as F13 gives 0, the same as the number "0".
TEST(InputScript, KnowsTheNamedKeys) {
  const std::pair<const char*, int> cases[] = {{"F2", vk::kF2},
                                               {"space", vk::kSpace},
                                               {"Left", vk::kLeft},
                                               {"RIGHT", vk::kRight},
                                               {"Esc", vk::kEscape},
                                               {"Escape", vk::kEscape},
                                               {"32", 32},
                                               {"0", 0},
                                               {"F13", 0}};
  for (const auto& [name, code] : cases) EXPECT_EQ(KeyCodeFromName(name), code) << name;
}

// The first repeat comes 500 ms after the press, and later ones every 33 ms: 1500, 1533, 1566.
TEST(VirtualKeyboard, RepeatsTheLastPressedKeyAfter500msThenEvery33ms) {
  VirtualKeyboard keys;
  keys.Down(vk::kSpace, 1000);
  EXPECT_EQ(keys.TakeDueEvents(1000), std::vector<int>{vk::kSpace});
  EXPECT_TRUE(keys.TakeDueEvents(1499).empty());
  EXPECT_EQ(keys.TakeDueEvents(1500).size(), 1u);
  EXPECT_EQ(keys.TakeDueEvents(1566).size(), 2u);  // 1533 and 1566
  // Pressing Left restarts the delay. At 1570 + 500 = 2070 the result holds Left's own down event
  // and its first repeat.
  keys.Down(vk::kLeft, 1570);                      // a new key takes over the repeat
  EXPECT_EQ(keys.TakeDueEvents(2070), (std::vector<int>{vk::kLeft, vk::kLeft}));
  EXPECT_TRUE(keys.IsDown(vk::kSpace));
  keys.Up(vk::kLeft);
  // Releasing the repeating key stops all repeats, even though Space is still held.
  EXPECT_TRUE(keys.TakeDueEvents(5000).empty());  // Space, still held, does not resume
  EXPECT_FALSE(keys.IsDown(vk::kLeft));
}

// A modifier key's own press does not count in its Modifiers value. Other keys see every held
// modifier.
TEST(VirtualKeyboard, ModifiersDoNotCountTheKeyItself) {
  VirtualKeyboard keys;
  keys.Down(vk::kShift, 0);
  EXPECT_EQ(keys.Modifiers(vk::kF2), vk::kModShift);
  EXPECT_EQ(keys.Modifiers(vk::kShift), 0);
  keys.Down(vk::kControl, 0);
  keys.Down(vk::kAlt, 0);
  EXPECT_EQ(keys.Modifiers(vk::kSpace), vk::kModCtrl | vk::kModShift | vk::kModAlt);
}

}  // namespace
}  // namespace velkaro::headless
