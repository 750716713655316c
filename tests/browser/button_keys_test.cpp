/*
 * Tests ButtonKeys, which turns touch and gamepad holds of game keys into key presses. Arrows are
 * held without presses, Space presses at once and repeats while held, F2 presses once, and several
 * holders can share one key. Each call takes a time in milliseconds and a vector that collects the
 * pressed key codes.
 */
#include "browser/button_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/door.h"

namespace velkaro::browser {
namespace {

TEST(ButtonKeys, ArrowsAreHeldWithoutPresses) {
  ButtonKeys keys;
  std::vector<int> presses;
  keys.Set(Holder::kTouch, vk::kRight, true, 1000, presses);
  EXPECT_TRUE(presses.empty());
  EXPECT_TRUE(keys.Holds(vk::kRight));
  EXPECT_TRUE(keys.HoldsAny(Holder::kTouch));
  EXPECT_FALSE(keys.HoldsAny(Holder::kGamepad));
  keys.Set(Holder::kTouch, vk::kRight, false, 1100, presses);
  EXPECT_FALSE(keys.Holds(vk::kRight));
}

// A held drop repeats as a held key does: after 500 ms, then every 33 ms.
TEST(ButtonKeys, DropRepeatsAtTheKeyboardsRate) {
  ButtonKeys keys;
  std::vector<int> presses;
  keys.Set(Holder::kTouch, vk::kSpace, true, 1000, presses);
  EXPECT_EQ(presses, std::vector<int>{vk::kSpace});
  presses.clear();
  keys.Repeat(1499, presses);
  EXPECT_TRUE(presses.empty());
  keys.Repeat(1500, presses);
  EXPECT_EQ(presses.size(), 1u);
  // After the first repeat at 1500, the next ones fall 33 ms apart at 1533 and 1566, so this one
  // call adds two.
  keys.Repeat(1566, presses);  // 1533 and 1566
  EXPECT_EQ(presses.size(), 3u);
  keys.Set(Holder::kTouch, vk::kSpace, false, 1570, presses);
  keys.Repeat(5000, presses);
  EXPECT_EQ(presses.size(), 3u);
}

TEST(ButtonKeys, AStallCatchesUpOnAFewRepeatsOnly) {
  ButtonKeys keys;
  std::vector<int> presses;
  keys.Set(Holder::kGamepad, vk::kSpace, true, 0, presses);
  presses.clear();
  // A minute of holding would owe well over a thousand repeats, but only three come out. The next
  // repeat then waits a full 33 ms from this call, as the checks at 60'032 and 60'033 show.
  keys.Repeat(60'000, presses);
  EXPECT_EQ(presses.size(), 3u);
  presses.clear();
  keys.Repeat(60'032, presses);
  EXPECT_TRUE(presses.empty());
  keys.Repeat(60'033, presses);
  EXPECT_EQ(presses.size(), 1u);
}

// The drop repeats while any holder keeps it down; start and back press once.
TEST(ButtonKeys, HoldersShareKeysAndStartPressesOnce) {
  ButtonKeys keys;
  std::vector<int> presses;
  keys.Set(Holder::kGamepad, vk::kSpace, true, 0, presses);
  keys.Set(Holder::kTouch, vk::kSpace, true, 100, presses);
  keys.Set(Holder::kGamepad, vk::kSpace, false, 200, presses);
  EXPECT_TRUE(keys.Holds(vk::kSpace));
  presses.clear();
  keys.Repeat(600, presses);  // the touch press at 100 restarted the delay
  EXPECT_EQ(presses.size(), 1u);
  presses.clear();
  keys.Set(Holder::kGamepad, vk::kF2, true, 700, presses);
  keys.Set(Holder::kGamepad, vk::kF2, true, 710, presses);  // still down: no new press
  EXPECT_EQ(presses, std::vector<int>{vk::kF2});
  // Release drops every key this holder has down, here touch's Space, which gamepad had already
  // let go, so nothing repeats afterwards.
  keys.Release(Holder::kTouch, 800);
  EXPECT_FALSE(keys.Holds(vk::kSpace));
  presses.clear();
  keys.Repeat(10'000, presses);
  EXPECT_TRUE(presses.empty());
}

}  // namespace
}  // namespace velkaro::browser
