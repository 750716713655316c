#include <gtest/gtest.h>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

using Log = std::vector<std::string>;

class StageMove : public ::testing::Test, public StageRig {
 protected:
  Template block = MakeTemplate(SolidPicture(10, 10));
};

TEST_F(StageMove, PlainMoveRaisesOnlyThePositionEvents) {
  ObjectId id = stage.CreateObject(block, 100, 100);
  stage.MoveObject(id, -5, 50);  // outside the left edge, but no tests
  EXPECT_EQ(events.log, (Log{"changing 1 -5 50", "changed 1 -5 50"}));
  EXPECT_EQ(stage.GetLeft(id), -5);
}

TEST_F(StageMove, TestedMoveOrderOfEvents) {
  ObjectId id = stage.CreateObject(block, 100, 100);
  stage.MoveObject(id, -5, -3, true);
  EXPECT_EQ(events.log, (Log{"changing 1 -5 -3", "changed 1 -5 -3", "border 1 100 100 3"}));
  events.log.clear();
  stage.MoveObject(id, -20, 50, true);
  EXPECT_EQ(events.log, (Log{"changing 1 -20 50", "changed 1 -20 50", "outside 1"}));
}

TEST_F(StageMove, LessThanAPixelMovesSilently) {
  ObjectId id = stage.CreateObject(block, 700, 0);  // wholly outside
  stage.MoveObject(id, 700, 0, true);
  EXPECT_TRUE(events.log.empty());
  stage.SetAngle(id, 135);  // down and right, 0.707 pixels each way per step
  AdvanceParams p;
  p.step = 1;
  p.distance = -1;  // unlimited, and not ended by being outside
  stage.AutoAdvance(id, p);
  RunFor(5);
  EXPECT_TRUE(events.log.empty()) << "still on the same whole pixel: no event, no test";
  EXPECT_NEAR(stage.Find(id)->x, 700.7071, 1e-3);
  RunFor(5);
  EXPECT_EQ(events.log, (Log{"changing 1 701 1", "changed 1 701 1", "outside 1"}));
}

TEST_F(StageMove, RefusedMoveStaysAndTestsNothing) {
  ObjectId id = stage.CreateObject(block, 100, 100);
  events.changing = [](ObjectId, int, int) { return false; };
  stage.MoveObject(id, -50, -50, true);
  EXPECT_EQ(events.log, (Log{"changing 1 -50 -50"}));
  EXPECT_EQ(stage.GetLeft(id), 100);
}

TEST_F(StageMove, MoveEndsWhenAHandlerDestroysTheObject) {
  struct Case {
    const char* name;
    std::function<void(Recorder&, Stage&)> hook;
    Log expected;
  };
  const std::vector<Case> cases = {
      {"changing",
       [](Recorder& r, Stage& s) {
         r.changing = [&s](ObjectId id, int, int) {
           s.DestroyObjects({id});
           return true;
         };
       },
       Log{"changing 1 -50 0", "destroy 1"}},
      {"changed",
       [](Recorder& r, Stage& s) {
         r.changed = [&s](ObjectId id, int, int) { s.DestroyObjects({id}); };
       },
       Log{"changing 1 -50 0", "changed 1 -50 0", "destroy 1"}},
      {"outside",
       [](Recorder& r, Stage& s) {
         r.crossed = [&s](ObjectId id) {
           s.DestroyAllObjects();
           (void)id;
         };
       },
       Log{"changing 1 -50 0", "changed 1 -50 0", "outside 1", "destroy 1", "destroy 2"}},
  };
  for (const Case& c : cases) {
    StageRig rig;
    Template other = MakeTemplate(SolidPicture(10, 10), 0, 1, true);
    Template mover = MakeTemplate(SolidPicture(10, 10), 0, 0, true);
    ObjectId id = rig.stage.CreateObject(mover, 100, 0);
    rig.stage.CreateObject(other, -50, 0);  // would be run into, if the move went on
    c.hook(rig.events, rig.stage);
    rig.stage.MoveObject(id, -50, 0, true);
    EXPECT_EQ(rig.events.log, c.expected) << c.name;
    EXPECT_EQ(rig.stage.Find(id), nullptr) << c.name;
  }
}

TEST_F(StageMove, OutsideLooksOnlyAtSolidPixels) {
  // A 4x4 picture whose only solid pixel is its bottom-right one.
  Template corner = MakeTemplate(MaskPicture({"....", "....", "....", "...#"}));
  ObjectId id = stage.CreateObject(corner, 100, 100);
  stage.MoveObject(id, -3, 100, true);  // the solid column is at x 0: inside
  EXPECT_TRUE(events.Only("outside").empty());
  EXPECT_TRUE(events.Only("border").empty()) << "transparent pixels beyond the edge do not count";
  stage.MoveObject(id, -4, 100, true);  // now every solid pixel is beyond the left edge
  EXPECT_EQ(events.Only("outside"), (Log{"outside 1"}));
  events.log.clear();
  stage.MoveObject(id, 595, 365, true);  // solid pixel at (598, 368): outside
  EXPECT_EQ(events.Only("outside"), (Log{"outside 1"}));
  events.log.clear();
  stage.MoveObject(id, 594, 364, true);  // solid pixel at (597, 367): inside, touching nothing
  EXPECT_TRUE(events.Only("outside").empty());
  EXPECT_TRUE(events.Only("border").empty());
}

TEST_F(StageMove, BorderBitsPerEdge) {
  struct Case {
    int x, y, bits;
  };
  const Case cases[] = {{-1, 100, 1}, {100, -1, 2},   {589, 100, 4}, {100, 359, 8},
                        {-1, -1, 3},  {589, 359, 12}, {-1, 359, 9}};
  for (const Case& c : cases) {
    StageRig rig;
    ObjectId id = rig.stage.CreateObject(block, 200, 200);
    rig.stage.MoveObject(id, c.x, c.y, true);
    ASSERT_EQ(rig.events.Only("border").size(), 1u) << c.x << "," << c.y;
    EXPECT_EQ(rig.events.Only("border")[0], "border 1 200 200 " + std::to_string(c.bits));
  }
}

TEST_F(StageMove, TruncatesTowardZero) {
  ObjectId id = stage.CreateObject(block, 0, 0);
  stage.MoveObject(id, 0, 0);
  EXPECT_TRUE(events.log.empty());
  AdvanceParams p;
  p.step = 1;
  stage.SetAngle(id, 270);
  stage.AutoAdvance(id, p);
  // -0.0000...: a step left from 0 lands on -1.0 exactly, truncated -1.
  RunFor(5);
  EXPECT_EQ(stage.GetLeft(id), -1);
}

// Far beyond whole-int range the reported position stays at one clamp, the
// same one moves compare with: no wrap to the other side, and no position
// event for a move that does not change what is reported.
TEST_F(StageMove, PositionsBeyondIntRangeStayClamped) {
  for (int angle : {90, 270}) {
    StageRig rig;
    ObjectId id = rig.stage.CreateObject(block, 0, 0);
    rig.stage.SetAngle(id, angle);
    AdvanceParams p;
    p.step = 1000000000;
    p.distance = -1;  // unlimited, and not ended by being outside
    rig.stage.AutoAdvance(id, p);
    rig.RunFor(30);  // six steps: 6e9 pixels away
    const int clamp = angle == 90 ? 2000000000 : -2000000000;
    EXPECT_EQ(rig.stage.GetLeft(id), clamp) << angle;
    EXPECT_EQ(rig.events.Only("changed").size(), 2u) << angle;
  }
}

}  // namespace
}  // namespace velkaro::testing
