/*
 * Tests keyboard control of one bound object on the stage rig. Each test binds the 64x32 ship,
 * which starts at left 267, top 24, and sets the held keys. It then advances the rig's clock and
 * checks position, angle, frame, the binding or the event log. The stage looks at the keys on the
 * first tick, and after that only once strictly more than moveInterval milliseconds have passed.
 * Each step is a tested move: it raises the position events, can collide, and is refused at an
 * edge.
 */
#include <gtest/gtest.h>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

constexpr int kLeft = 37, kRight = 39, kUp = 38, kDown = 40, kQ = 81, kE = 69;

class StageKeyboard : public ::testing::Test, public StageRig {
 protected:
  // Layer 0, type 0, collisions allowed; created first, so the ship's id is 1, which the event
  // strings below rely on.
  Template shipTemplate = MakeTemplate(SolidPicture(64, 32), 0, 0, true);
  ObjectId ship = stage.CreateObject(shipTemplate, 267, 24);
  // Sets only the left and right keys, so moveInterval keeps its default, which
  // LooksOnlyWhenStrictlyMoreThanTheIntervalPassed shows is 10 ms.
  void Bind(ObjectId id, int step = 5) {
    KeyboardControl k;
    k.id = id;
    k.moveStep = step;
    k.keyLeft = kLeft;
    k.keyRight = kRight;
    stage.SetKeyboardControl(k);
  }
  // Ticks until the ship has made `steps` moves or a second has passed.
  int HoldUntilStill() {
    // Runs a fixed 5000 ms in 5 ms ticks and counts the ticks in which the left edge changed,
    // which is the number of steps taken before an edge stopped the ship.
    int moves = 0, left = stage.GetLeft(ship);
    for (int t = 0; t < 5000; t += 5) {
      RunFor(5);
      if (stage.GetLeft(ship) != left) ++moves;
      left = stage.GetLeft(ship);
    }
    return moves;
  }
};

TEST_F(StageKeyboard, LeftArrowStopsAtTwoAfter53Steps) {
  Bind(ship);
  keys = HeldKeys{kLeft};
  // 267 - 53 * 5 = 2; the next step to -3 would put solid pixels beyond the left edge and is
  // refused.
  EXPECT_EQ(HoldUntilStill(), 53);
  EXPECT_EQ(stage.GetLeft(ship), 2);
  EXPECT_EQ(stage.GetTop(ship), 24);
  EXPECT_TRUE(events.Only("border").empty()) << "the 54th step, to -3, was refused";
  EXPECT_TRUE(events.Only("outside").empty());
}

TEST_F(StageKeyboard, RightArrowStopsAt532) {
  Bind(ship);
  keys = HeldKeys{kRight};
  EXPECT_EQ(HoldUntilStill(), 53);
  // 267 + 53 * 5 = 532, so the rightmost column is 595; the next step to 537 would reach column
  // 600 and is refused.
  EXPECT_EQ(stage.GetLeft(ship), 532);
}

TEST_F(StageKeyboard, BothArrowsMoveLeft) {
  Bind(ship);
  keys = HeldKeys{kLeft, kRight};
  RunFor(15);
  // With both keys held, left wins: one step, 267 - 5 = 262.
  EXPECT_EQ(stage.GetLeft(ship), 262);
}

TEST_F(StageKeyboard, LooksOnlyWhenStrictlyMoreThanTheIntervalPassed) {
  Bind(ship);
  keys = HeldKeys{kLeft};
  stage.Tick(keys);  // the first look comes at once
  EXPECT_EQ(stage.GetLeft(ship), 262);
  // The last look was at time 0; 10 ms later is not strictly more than the interval, but 11 ms is.
  clock.Advance(10);
  stage.Tick(keys);
  EXPECT_EQ(stage.GetLeft(ship), 262) << "exactly moveInterval: no look";
  clock.Advance(1);
  stage.Tick(keys);
  EXPECT_EQ(stage.GetLeft(ship), 257);
}

TEST_F(StageKeyboard, EveryStepIsATestedMove) {
  Bind(ship);
  keys = HeldKeys{kRight};
  Template bullet = MakeTemplate(SolidPicture(5, 5), 0, -1, true);
  // After the step to 272 the ship covers columns 272..335 and rows 24..55, which include this
  // bullet; the collided event carries the ship's position from before the step.
  ObjectId b = stage.CreateObject(bullet, 333, 30);
  RunFor(5);
  EXPECT_EQ(events.log, (std::vector<std::string>{"changing 1 272 24", "changed 1 272 24",
                                                  "collided 1 267 24 " + std::to_string(b)}));
}

TEST_F(StageKeyboard, BindingEndsWhenTheObjectIsGone) {
  Bind(ship);
  // The binding survives the object until a held key makes the stage look for it; then id and
  // moveStep are both reset to 0.
  stage.DestroyObjects({ship});
  RunFor(30);
  EXPECT_EQ(stage.KeyboardBinding().id, ship) << "no key held: nobody looked at the object";
  keys = HeldKeys{kLeft};
  RunFor(5);
  EXPECT_EQ(stage.KeyboardBinding().id, 0);
  EXPECT_EQ(stage.KeyboardBinding().moveStep, 0);
}

TEST_F(StageKeyboard, BindingEndsWhenAHandlerDestroysTheObjectDuringTheStep) {
  Bind(ship);
  keys = HeldKeys{kLeft};
  // Destroying the ship from changed, in the middle of a step, must also end the binding.
  events.changed = [&](ObjectId id, int, int) { stage.DestroyObjects({id}); };
  RunFor(5);
  EXPECT_EQ(stage.KeyboardBinding().id, 0);
}

TEST_F(StageKeyboard, SwitchedOffByAZeroStepOrId) {
  Bind(ship, 0);
  EXPECT_EQ(stage.KeyboardBinding().id, 0);
  Bind(0, 5);
  EXPECT_EQ(stage.KeyboardBinding().id, 0);
  KeyboardControl k;
  k.id = ship;
  k.moveStep = 3;
  // A negative interval is stored as 0, and setting only a turn key is enough to switch on
  // rotateFollow.
  k.moveInterval = -7;
  k.keyTurnRight = kE;
  stage.SetKeyboardControl(k);
  EXPECT_EQ(stage.KeyboardBinding().moveInterval, 0);
  EXPECT_TRUE(stage.Find(ship)->look.rotateFollow) << "turn keys turn the picture too";
}

TEST_F(StageKeyboard, TurnsAndHeadingRelativeMoves) {
  KeyboardControl k;
  k.id = ship;
  k.moveStep = 5;
  k.keyUp = kUp;
  k.keyDown = kDown;
  k.keyTurnLeft = kQ;
  stage.SetKeyboardControl(k);
  keys = HeldKeys{kQ};
  RunFor(15);
  // One turn step to the left from 0 wraps to 355.
  EXPECT_EQ(stage.GetAngle(ship), 355);
  stage.SetAngle(ship, 90);  // heading right: forward is rightwards
  const int left = stage.GetLeft(ship), top = stage.GetTop(ship);
  keys = HeldKeys{kUp};
  RunFor(15);
  EXPECT_EQ(stage.GetLeft(ship), left + 5);
  EXPECT_EQ(stage.GetTop(ship), top - 1) << "sin and cos of the engine's 90 degrees";
  keys = HeldKeys{kDown};
  RunFor(15);
  // Down moves backwards along the heading and undoes the forward step's change to left.
  EXPECT_EQ(stage.GetLeft(ship), left);
}

TEST_F(StageKeyboard, BlockOnOverlapRefusesTheStep) {
  Template bullet = MakeTemplate(SolidPicture(5, 5), 0, -1, true);
  // At 263 the bullet lies inside columns 262..325, which the ship would cover after one step
  // left.
  stage.CreateObject(bullet, 263, 30);
  KeyboardControl k;
  k.id = ship;
  k.moveStep = 5;
  k.keyLeft = kLeft;
  k.blockOnOverlap = true;
  stage.SetKeyboardControl(k);
  keys = HeldKeys{kLeft};
  RunFor(15);
  EXPECT_EQ(stage.GetLeft(ship), 267);
  // With blockOnOverlap the step is refused before any event, not even changing.
  EXPECT_TRUE(events.log.empty());
}

TEST_F(StageKeyboard, AnimateOnMoveShowsTheNextFrame) {
  Template anim = MakeTemplate(SolidPicture(8, 8, 0x10, 3, 100));
  ObjectId id = stage.CreateObject(anim, 100, 100);
  KeyboardControl k;
  k.id = id;
  k.moveStep = 1;
  k.keyLeft = kLeft;
  k.animateOnMove = 2;
  stage.SetKeyboardControl(k);
  keys = HeldKeys{kLeft};
  RunFor(15);
  // Each attempted step shows the next frame, even the refused one below.
  EXPECT_EQ(stage.Find(id)->frame, 1);
  stage.MoveObject(id, 0, 100);  // at the edge: the next step is refused but still animates
  RunFor(15);
  EXPECT_EQ(stage.GetLeft(id), 0);
  EXPECT_EQ(stage.Find(id)->frame, 2);
}

}  // namespace
}  // namespace velkaro::testing
