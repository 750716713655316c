// The ship under the arrow keys, and mines dropped with Space.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace velkaro::testing_game {
namespace {

using Ship = GameTest;

// Collects the `a` field of each of the ship's kMoved events in the order they were recorded. The
// tests read it as the left edge after that step, and the final value matches GetLeft.
std::vector<int> ShipLefts(const RecordingGame& game, ObjectId ship) {
  std::vector<int> lefts;
  for (const auto& e : game.EventsOf(ship, Event::kMoved)) lefts.push_back(e.a);
  return lefts;
}

// The ship starts at left 267 with a step of 5, so 53 steps bring it to 267 − 5 × 53 = 2. No
// further step is recorded during the rest of the two seconds.
TEST_F(Ship, HoldingLeftSailsTo2In53StepsAndStops) {
  StartGameWithoutSubmarines();
  const ObjectId ship = game().ShipObject();
  keys_.Set(vk::kLeft, true);
  TickFor(2000);
  const auto lefts = ShipLefts(game(), ship);
  ASSERT_EQ(lefts.size(), 53u);
  // Step i lands at 262 − 5i. Step 0 is 267 − 5 = 262, and step 52 is 262 − 260 = 2.
  for (size_t i = 0; i < lefts.size(); ++i) EXPECT_EQ(lefts[i], 262 - 5 * static_cast<int>(i));
  EXPECT_EQ(stage().GetLeft(ship), 2);
  EXPECT_EQ(stage().GetTop(ship), 24);
  EXPECT_EQ(stage().KeyboardBinding().id, ship) << "a refused step keeps the binding";
  // Steps come every third tick: 15 ms apart.
  const auto moves = game().EventsOf(ship, Event::kMoved);
  EXPECT_EQ(moves[1].at - moves[0].at, 15u);
}

// Moving right mirrors moving left: 267 + 5 × 53 = 532. That is again 53 steps, and no 54th step
// is recorded.
TEST_F(Ship, HoldingRightStopsAt532AndBothArrowsMoveLeft) {
  StartGameWithoutSubmarines();
  const ObjectId ship = game().ShipObject();
  keys_.Set(vk::kRight, true);
  TickFor(2000);
  const auto lefts = ShipLefts(game(), ship);
  ASSERT_EQ(lefts.size(), 53u);
  EXPECT_EQ(lefts.back(), 532);
  EXPECT_EQ(stage().GetLeft(ship), 532);

  // Right stays held while Left is added. The check shows that Left wins when both arrows are
  // down.
  keys_.Set(vk::kLeft, true);
  TickFor(30);
  // Thirty milliseconds is enough for at least one step, since steps come 15 ms apart.
  EXPECT_LT(stage().GetLeft(ship), 532);
}

// The mine's position is fixed relative to the ship. With the ship at 267, 24 the mine appears at
// 291, 56, which is 24 to the right and 32 lower.
TEST_F(Ship, SpaceDropsAMineUnderTheShipsCentre) {
  StartGameWithoutSubmarines();
  Press(vk::kSpace);
  auto mines = DroppedMines();
  ASSERT_EQ(mines.size(), 1u);
  ObjectId m = mines[0];
  EXPECT_EQ(m, stage().LastId());
  EXPECT_EQ(stage().GetLeft(m), 291);
  EXPECT_EQ(stage().GetTop(m), 56);
  // A mine points at 180 and advances one pixel every 10 ms with no distance limit. It stops on
  // collision or at the border (mode 2), and it is destroyed when it stops.
  EXPECT_EQ(stage().GetAngle(m), 180);
  EXPECT_EQ(stage().GetTag(m), "水雷");
  EXPECT_EQ(stage().GetTypeValue(m), 0);
  EXPECT_TRUE(Obj(m)->visible);
  EXPECT_EQ(Obj(m)->advanceState, AdvanceState::kActive);
  EXPECT_EQ(Obj(m)->advanceParams.step, 1);
  EXPECT_EQ(Obj(m)->advanceParams.interval, 10);
  EXPECT_EQ(Obj(m)->advanceParams.distance, 0);
  EXPECT_TRUE(Obj(m)->advanceParams.stopOnCollision);
  EXPECT_EQ(Obj(m)->advanceParams.borderStopMode, 2);
  EXPECT_TRUE(Obj(m)->advanceParams.destroyOnStop);
  EXPECT_TRUE(game().EventsOf(m, Event::kMoved).empty()) << "turned in place";

  // One second of Left covers the 53 steps at 15 ms each (795 ms), so the ship is at 2 when Space
  // is pressed.
  keys_.Set(vk::kLeft, true);
  TickFor(1000);
  keys_.Set(vk::kLeft, false);
  ASSERT_EQ(stage().GetLeft(game().ShipObject()), 2);
  Press(vk::kSpace);
  m = stage().LastId();
  // The offset is the same at the left edge: 2 + 24 = 26.
  EXPECT_EQ(stage().GetLeft(m), 26);
  EXPECT_EQ(stage().GetTop(m), 56);
}

// Each Space event creates its own mine, and none is merged with or blocked by another.
TEST_F(Ship, TenSpaceEventsGiveTenFallingMines) {
  StartGameWithoutSubmarines();
  for (int i = 0; i < 10; ++i) Press(vk::kSpace);
  const auto mines = DroppedMines();
  ASSERT_EQ(mines.size(), 10u);
  TickFor(100);
  // Each mine drops one pixel per 10 ms, so after 100 ms all ten are at 56 + 10.
  for (ObjectId m : mines) EXPECT_EQ(stage().GetTop(m), 56 + 10) << m;
}

// A mine that hits nothing keeps falling until the border stops it. It is destroyed then, because
// destroyOnStop is set.
TEST_F(Ship, AMineThatMissesIsRemovedOnceWhollyOutside) {
  StartGameWithoutSubmarines();
  Press(vk::kSpace);
  const ObjectId m = stage().LastId();
  int lastTop = 0;
  game().afterMove = [&](ObjectId id, int, int top) {
    if (id == m) lastTop = top;
  };
  ASSERT_TRUE(TickUntil([&] { return Obj(m) == nullptr; }, 5000));
  // The last reported move is within 15 pixels of the bottom edge kH.
  EXPECT_GE(lastTop, kH - 15);
  // Crossing, stopping and the destroy notice each happen exactly once for the mine.
  EXPECT_EQ(game().EventsOf(m, Event::kCrossed).size(), 1u);
  EXPECT_EQ(game().EventsOf(m, Event::kStopped).size(), 1u);
  EXPECT_EQ(game().EventsOf(m, Event::kWillDestroy).size(), 1u);
  EXPECT_TRUE(game().IsPlaying()) << "a miss costs nothing";
}

// The mine's drawing reaches its first and last rows in every frame, so a
// miss is removed exactly when its top reaches the bottom edge: dropped at
// 56, it falls 312 pixels, one every 10 ms, and is on the stage at 367.
TEST_F(Ship, AMissedMineFalls312PixelsBeforeItIsRemoved) {
  StartGameWithoutSubmarines();
  Press(vk::kSpace);
  const ObjectId m = stage().LastId();
  ASSERT_EQ(stage().GetTop(m), 56);
  // The drop time is the baseline for the 3120 ms fall computed below.
  const uint64_t dropped = clock_.NowMs();
  int lastTop = 0, topWhenCrossed = 0;
  game().afterMove = [&](ObjectId id, int, int top) {
    if (id == m) lastTop = top;
  };
  game().beforeCrossed = [&](ObjectId id) {
    if (id == m) topWhenCrossed = stage().GetTop(id);
  };
  ASSERT_TRUE(TickUntil([&] { return Obj(m) == nullptr; }, 5000));
  EXPECT_EQ(lastTop, kH);
  EXPECT_EQ(topWhenCrossed, kH);
  const auto gone = game().EventsOf(m, Event::kWillDestroy);
  ASSERT_EQ(gone.size(), 1u);
  // A fall of 312 pixels at 10 ms each takes 3120 ms. The 20 ms margin allows for the tick on
  // which the removal lands.
  EXPECT_GE(gone[0].at - dropped, 3120u);
  EXPECT_LT(gone[0].at - dropped, 3120u + 20u);
}

// After EndGame the keyboard binding still names the destroyed ship until a step is tried.
TEST_F(Ship, AfterTheEndArrowsMoveNothingAndTheFirstStepUnbinds) {
  StartGameWithoutSubmarines();
  const ObjectId ship = game().ShipObject();
  game().EndGame();
  EXPECT_EQ(stage().KeyboardBinding().id, ship) << "the binding outlives the ship";
  // Clearing the log means the check at the end sees only events from after the game ended.
  game().events.clear();
  Press(vk::kSpace);
  EXPECT_TRUE(DroppedMines().empty());
  keys_.Set(vk::kRight, true);
  TickFor(100);
  // The first arrow tick finds the bound ship gone and drops the binding to id 0.
  EXPECT_EQ(stage().KeyboardBinding().id, 0);
  for (const auto& e : game().events) EXPECT_NE(e.kind, Event::kMoved) << e.id;
}

}  // namespace
}  // namespace velkaro::testing_game
