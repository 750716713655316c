/*
 * Drives the stage's automatic advance through StageRig. An object is created from a template,
 * turned with SetAngle and started with AutoAdvance; RunFor then moves simulated time forward in
 * ticks, and the positions, advanceState and events log (filtered by Only) are checked. The tests
 * cover when steps fall and when they end, the distance, time, border and collision stops, angle
 * reduction, turning the picture with the angle, and replacing a picture from bitmap bytes. Each
 * TEST_F gets a fresh fixture, and looped cases that need clean ids and logs build their own
 * StageRig.
 */
#include <gtest/gtest.h>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

using Log = std::vector<std::string>;

// Sets only step, interval and distance. Every other AdvanceParams field keeps its default, so
// tests that need a time limit, a border mode or a collision stop set those fields on the result.
AdvanceParams Advance(int step, int interval, int distance = 0) {
  AdvanceParams p;
  p.step = step;
  p.interval = interval;
  p.distance = distance;
  return p;
}

// Joins the gtest fixture with StageRig so the tests reach its stage, events and RunFor directly.
// block is a 10 x 10 solid template that Mover and the border cases reuse.
class StageAdvance : public ::testing::Test, public StageRig {
 protected:
  Template block = MakeTemplate(SolidPicture(10, 10));
  // Creates the object with (x, y) as its top-left and sets its heading. These tests use 90 to
  // move right, 180 to move down and 270 to move left.
  ObjectId Mover(int x, int y, int angle) {
    ObjectId id = stage.CreateObject(block, x, y);
    stage.SetAngle(id, angle);
    return id;
  }
};

TEST_F(StageAdvance, DistanceTenStepThreeTakesFourStepsAndStops200msLater) {
  ObjectId id = Mover(100, 100, 90);
  stage.AutoAdvance(id, Advance(3, 10, 10));
  // Steps fall at 10, 20, 30 and 40 ms. Four steps of 3 take the left from 100 to 112,
  // overshooting the distance of 10 by 2 rather than shortening the last step, and the state turns
  // kFinished.
  RunFor(40);
  EXPECT_EQ(stage.GetLeft(id), 112);
  EXPECT_EQ(stage.Find(id)->advanceState, AdvanceState::kFinished);
  RunFor(195);  // 235 ms after the call, 195 after the fourth step
  EXPECT_EQ(stage.GetLeft(id), 112);
  EXPECT_TRUE(events.Only("stopped").empty());
  RunFor(5);
  // The stopped event comes 200 ms after the last step (40 + 200 = 240 ms), and the state then
  // returns to kOff. Each step raised exactly one changed event.
  EXPECT_EQ(events.Only("stopped"), (Log{"stopped 1"}));
  EXPECT_EQ(stage.Find(id)->advanceState, AdvanceState::kOff);
  EXPECT_EQ(events.Only("changed").size(), 4u);
}

TEST_F(StageAdvance, RightMoverReadsOneRowHigherAfterItsFirstStep) {
  ObjectId right = Mover(-60, 200, 90), left = Mover(656, 200, 270);
  stage.AutoAdvance(right, Advance(2, 5));
  stage.AutoAdvance(left, Advance(2, 5));
  // One tick of 5 ms gives each mover one step of 2. The rightward mover's top becomes a value
  // just under 200 and reads as 199, while the leftward mover at 270 still reads 200, so the
  // reading truncates rather than rounds.
  RunFor(5);
  EXPECT_EQ(stage.GetLeft(right), -58);
  EXPECT_EQ(stage.GetTop(right), 199) << "the radian factor is a hair under pi/180";
  EXPECT_EQ(stage.GetLeft(left), 654);
  EXPECT_EQ(stage.GetTop(left), 200);
}

TEST_F(StageAdvance, RestartCountsTheIntervalFromTheSecondCall) {
  ObjectId id = Mover(100, 100, 180);
  stage.AutoAdvance(id, Advance(1, 20));
  RunFor(15);
  // The second call replaces the first one's timing: the step that was due at 20 ms never comes,
  // and the next step falls 20 ms after this call, at 35 ms.
  stage.AutoAdvance(id, Advance(1, 20));
  RunFor(15);  // 30 ms after the first call, 15 after the second
  EXPECT_EQ(stage.GetTop(id), 100);
  RunFor(5);
  EXPECT_EQ(stage.GetTop(id), 101);
}

TEST_F(StageAdvance, IntervalIsRoundedUpToWholeTicks) {
  ObjectId id = Mover(100, 100, 180);
  stage.AutoAdvance(id, Advance(1, 7));
  // 100 ms at one step per 10 ms gives ten steps, taking the top from 100 to 110. A true 7 ms
  // interval would have given fourteen.
  RunFor(100);
  EXPECT_EQ(stage.GetTop(id), 110) << "7 ms becomes two ticks of 5 ms";
}

TEST_F(StageAdvance, HiddenObjectKeepsItsAdvanceAndStepsWhenShown) {
  ObjectId id = Mover(100, 100, 180);
  stage.AutoAdvance(id, Advance(1, 10));
  stage.SetVisible(id, false);
  // While hidden, 50 ms pass and five intervals fall due, but no step is taken.
  RunFor(50);
  EXPECT_EQ(stage.GetTop(id), 100);
  stage.SetVisible(id, true);
  // Once shown again, the object takes a single step on the next tick, not one for each interval
  // it missed.
  RunFor(5);
  EXPECT_EQ(stage.GetTop(id), 101) << "its interval passed long ago";
}

TEST_F(StageAdvance, TimeLimitStopsTheAdvance) {
  ObjectId id = Mover(100, 100, 180);
  AdvanceParams p = Advance(1, 10);
  p.timeLimit = 50;
  stage.AutoAdvance(id, p);
  RunFor(45);
  // Steps at 10, 20, 30 and 40 ms bring the top to 104 by 45 ms.
  EXPECT_EQ(stage.GetTop(id), 104);
  EXPECT_TRUE(events.Only("stopped").empty());
  RunFor(5);
  EXPECT_EQ(stage.GetTop(id), 104) << "the limit is looked at before the step";
  // Unlike a distance stop, stopped is raised on the same tick the limit is reached, with no 200
  // ms wait.
  EXPECT_EQ(events.Only("stopped"), (Log{"stopped 1"}));
}

TEST_F(StageAdvance, BorderStopModes) {
  // A block moving left from 5 by 3: touches the left border at -1 (2nd step),
  // is wholly outside at -10 (5th step).
  struct Case {
    int mode, distance, stepsUntilStop;  // 0: never stops within the run
  };
  // Read against the comment above: mode 1 stops on touching the border (2nd step), and modes 2
  // and 7 stop once wholly outside (5th step). Mode 0 keeps going with distance 100 or -1, but
  // stops once wholly outside with distance 0.
  const Case cases[] = {{1, 100, 2}, {2, 100, 5}, {7, 100, 5}, {0, 100, 0}, {0, 0, 5}, {0, -1, 0}};
  for (const Case& c : cases) {
    // Each case gets its own rig, so each object is id 1 and each case's log starts empty.
    StageRig rig;
    ObjectId id = rig.stage.CreateObject(block, 5, 100);
    rig.stage.SetAngle(id, 270);
    AdvanceParams p = Advance(3, 5, c.distance);
    p.borderStopMode = c.mode;
    // With destroyOnStop set, a stop ends in destruction. A stopped case is checked by the object
    // being gone, with stopped and then destroy as the last two log entries.
    p.destroyOnStop = true;
    rig.stage.AutoAdvance(id, p);
    rig.RunFor(40);
    const std::string label =
        "mode " + std::to_string(c.mode) + " distance " + std::to_string(c.distance);
    if (c.stepsUntilStop == 0) {
      EXPECT_NE(rig.stage.Find(id), nullptr) << label;
      // Never stopped: eight ticks in 40 ms, each a step of 3 from 5.
      EXPECT_EQ(rig.stage.GetLeft(id), 5 - 3 * 8) << label;
      continue;
    }
    EXPECT_EQ(rig.stage.Find(id), nullptr) << label;
    EXPECT_EQ(rig.events.Only("changed").size(), static_cast<size_t>(c.stepsUntilStop)) << label;
    ASSERT_GE(rig.events.log.size(), 2u);
    EXPECT_EQ(rig.events.log[rig.events.log.size() - 2], "stopped 1") << label;
    EXPECT_EQ(rig.events.log.back(), "destroy 1") << label;
  }
}

TEST_F(StageAdvance, StopOnCollisionStopsAtTheFirstOverlap) {
  Template mine = MakeTemplate(SolidPicture(5, 5), 0, 0, true);
  Template sub = MakeTemplate(SolidPicture(20, 5), 0, 1, true);
  // The 5 x 5 mine (type 0, id 1) falls one row per 10 ms toward the 20 x 5 submarine (type 1, id
  // 2), whose rows start at 108. Both are on layer 0 and allow collision.
  ObjectId m = stage.CreateObject(mine, 100, 100);
  stage.CreateObject(sub, 95, 108);
  stage.SetAngle(m, 180);
  AdvanceParams p = Advance(1, 10);
  p.stopOnCollision = true;
  stage.AutoAdvance(m, p);
  RunFor(100);
  EXPECT_EQ(stage.GetTop(m), 104) << "the 4th step reaches row 108";
  // The event names the mover, its left and its top from before the colliding step (103), and then
  // the partner id.
  EXPECT_EQ(events.Only("collided"), (Log{"collided 1 100 103 2"}));
  EXPECT_EQ(events.Only("stopped"), (Log{"stopped 1"}));
  EXPECT_EQ(stage.Find(m)->lastCollidedId, 0) << "cleared by the stop";
}

TEST_F(StageAdvance, CallsThatDoNothing) {
  Template none = MakeTemplate(nullptr);
  ObjectId bare = stage.CreateObject(none, 0, 0);
  ObjectId id = Mover(100, 100, 180);
  // None of these three calls starts anything: an object without a picture, a step of 0 and a
  // negative step each leave the advance off. So 20 ms later nothing has moved and no event was
  // logged.
  stage.AutoAdvance(bare, Advance(1, 0));
  stage.AutoAdvance(id, Advance(0, 0));
  stage.AutoAdvance(id, Advance(-2, 0));
  EXPECT_EQ(stage.Find(bare)->advanceState, AdvanceState::kOff);
  EXPECT_EQ(stage.Find(id)->advanceState, AdvanceState::kOff);
  RunFor(20);
  EXPECT_EQ(stage.GetTop(id), 100);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(StageAdvance, AnglesAreReducedInto0To359) {
  ObjectId id = Mover(100, 100, 0);
  const PicturePtr look = stage.Find(id)->displayed;
  // Each given angle is reduced modulo 360 into 0..359, negatives included: -90 becomes 270 and
  // 719 becomes 359.
  const std::pair<int, int> cases[] = {{-90, 270}, {450, 90}, {360, 0}, {-360, 0}, {719, 359}};
  for (auto [given, expected] : cases) {
    stage.SetAngle(id, given);
    EXPECT_EQ(stage.GetAngle(id), expected) << given;
  }
  EXPECT_EQ(stage.Find(id)->displayed, look) << "RotateFollow off: the picture is not turned";
  stage.SetAngle(id, 0);
  // TurnBy adds to the current angle and reduces it the same way: 0 - 90 gives 270, then 270 + 180
  // = 450 gives 90. Neither setting nor turning an angle raises an event here.
  stage.TurnBy(id, -90);
  EXPECT_EQ(stage.GetAngle(id), 270);
  stage.TurnBy(id, 180);
  EXPECT_EQ(stage.GetAngle(id), 90);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(StageAdvance, TurningWithThePictureRecentresByAPlainMove) {
  Template t = MakeTemplate(SolidPicture(64, 32), 0, 1, true);
  t.look.rotateFollow = true;
  ObjectId id = stage.CreateObject(t, 100, 100);
  // This 200 x 200 object shares layer 0 with the mover, has another type and covers the mover
  // wherever it goes. Any collision test during the recentring would therefore log a collided
  // event.
  stage.CreateObject(MakeTemplate(SolidPicture(200, 200), 0, 2, true), -50, -50);
  stage.SetAngle(id, 90);
  EXPECT_EQ(stage.GetWidth(id), 32);
  // (100 + 64/2 - 32/2, 100 + 32/2 - 64/2): position events, but no tests.
  EXPECT_EQ(events.log, (Log{"changing 1 116 84", "changed 1 116 84"}));
  events.log.clear();
  stage.SetAngle(id, 270);  // same size: no move
  EXPECT_TRUE(events.log.empty());
  stage.SetRotateFollow(id, false);  // upright again at the same top-left
  EXPECT_EQ(stage.GetWidth(id), 64);
  EXPECT_EQ(stage.GetLeft(id), 116);
  EXPECT_TRUE(events.log.empty());
  // Turning the picture back on turns it to the current angle (32 wide) and again moves nothing.
  stage.SetRotateFollow(id, true);
  EXPECT_EQ(stage.GetWidth(id), 32);
  EXPECT_TRUE(events.log.empty());
}

TEST_F(StageAdvance, TurningHalfwayKeepsTheSize) {
  Template mine = MakeTemplate(MaskPicture({"#..", "...", "..."}));
  mine.look.rotateFollow = true;
  ObjectId id = stage.CreateObject(mine, 291, 56);
  // A half turn of a 3 x 3 picture leaves the width and height equal, so there is no recentring
  // move and no event. The lone solid pixel at (0, 0) ends up at (2, 2).
  stage.TurnBy(id, 180);
  EXPECT_EQ(stage.GetAngle(id), 180);
  EXPECT_EQ(stage.GetLeft(id), 291);
  EXPECT_EQ(stage.GetTop(id), 56);
  EXPECT_TRUE(events.log.empty());
  EXPECT_TRUE(stage.Find(id)->displayed->SolidAt(0, 2, 2)) << "the picture is upside down";
}

// GetWidth is the width of the displayed picture, and 0 for an object without one.
TEST_F(StageAdvance, WidthOfTheDisplayedPicture) {
  ObjectId sub = stage.CreateObject(MakeTemplate(SolidPicture(64, 20)), 0, 0);
  ObjectId bare = stage.CreateObject(MakeTemplate(nullptr), 0, 0);
  EXPECT_EQ(stage.GetWidth(sub), 64);
  EXPECT_EQ(stage.GetWidth(bare), 0);
}

// A 24-bit Windows bitmap of 3 x 2 pixels: top row red, white, red; bottom row blue.
std::vector<uint8_t> TinyBitmap() {
  std::vector<uint8_t> b = {'B', 'M'};
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  };
  const uint32_t rowBytes = 12;  // 9 bytes padded to 4
  // The file header follows the BM signature: the file size (54 header bytes plus two 12-byte rows
  // = 78), two reserved 16-bit fields written as one zero, and the offset 54 where the pixels
  // start.
  put32(54 + rowBytes * 2);
  put32(0);
  put32(54);
  // The 40-byte info header holds its own size, width 3 and height 2. The height is positive, so
  // rows are stored bottom row first. Then come one plane, 24 bits per pixel, no compression, the
  // pixel data size, the two resolution fields and two zero colour counts.
  put32(40);
  put32(3);
  put32(2);
  put16(1);
  put16(24);
  put32(0);
  put32(rowBytes * 2);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  // Each row holds three pixels as B, G, R bytes followed by three zero padding bytes. The bottom
  // row is written first to match the positive height.
  const uint8_t bottom[12] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};   // blue (B, G, R)
  const uint8_t top[12] = {0, 0, 255, 255, 255, 255, 0, 0, 255, 0, 0, 0};  // red, white, red
  b.insert(b.end(), bottom, bottom + 12);
  b.insert(b.end(), top, top + 12);
  return b;
}

TEST_F(StageAdvance, NewPictureKeepsTheTopLeftAndTakesItsSize) {
  Template t = MakeTemplate(SolidPicture(10, 10, 0x10, 4, 100));
  t.playGif = true;
  ObjectId id = stage.CreateObject(t, 40, 50);
  const std::vector<uint8_t> bmp = TinyBitmap();
  stage.SetObjectPicture(id, bmp, -2);  // the top-left colour, red, is transparent
  // The new picture's 3 x 2 size is taken without moving the top-left and without any position
  // event, and the template's animation stops.
  const StageObject& o = *stage.Find(id);
  ASSERT_TRUE(o.HasPicture());
  EXPECT_EQ(stage.GetWidth(id), 3);
  EXPECT_EQ(o.displayed->height, 2);
  EXPECT_FALSE(o.displayed->SolidAt(0, 0, 0));
  EXPECT_TRUE(o.displayed->SolidAt(0, 1, 0));
  EXPECT_TRUE(o.displayed->SolidAt(0, 0, 1));
  EXPECT_FALSE(o.gifPlaying);
  EXPECT_EQ(stage.GetLeft(id), 40);
  EXPECT_EQ(stage.GetTop(id), 50);
  stage.SetObjectPicture(id, bmp, 0xFFFFFF);  // white is transparent
  EXPECT_TRUE(stage.Find(id)->displayed->SolidAt(0, 0, 0));
  EXPECT_FALSE(stage.Find(id)->displayed->SolidAt(0, 1, 0));
  stage.SetObjectPicture(id, bmp);  // none
  EXPECT_TRUE(stage.Find(id)->displayed->SolidAt(0, 1, 0));
  EXPECT_TRUE(events.log.empty());
}

TEST_F(StageAdvance, NewPictureThatCannotBeDecodedLeavesNone) {
  ObjectId id = Mover(100, 100, 180);
  stage.AutoAdvance(id, Advance(1, 5));
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Eight bytes that form no picture leave the object with none and a width of 0. The advance
  // started above then never moves it.
  stage.SetObjectPicture(id, junk, -2);
  EXPECT_EQ(stage.GetWidth(id), 0);
  RunFor(20);
  EXPECT_EQ(stage.GetTop(id), 100) << "an object without a picture does not move";
  EXPECT_TRUE(events.log.empty()) << "no position event";
}

TEST_F(StageAdvance, HandlerThatStopsOrRestartsDuringAStep) {
  ObjectId id = Mover(100, 100, 180);
  stage.AutoAdvance(id, Advance(1, 5, 50));
  // The handler runs inside a step, and a restart made there takes effect for the steps that
  // follow.
  events.changed = [&](ObjectId who, int, int top) {
    if (top == 102) stage.AutoAdvance(who, Advance(2, 5, 50));
  };
  RunFor(20);
  // Steps at 5 and 10 ms move 1 each; the restart takes over with steps of 2.
  EXPECT_EQ(stage.GetTop(id), 106);
  // After the restart at 10 ms, steps at 15 and 20 ms move 2 each. distance holds what is left: 50
  // minus the 4 moved since the restart.
  EXPECT_EQ(stage.Find(id)->advanceParams.distance, 50 - 4)
      << "the restarted advance counts afresh";
}

}  // namespace
}  // namespace velkaro::testing
