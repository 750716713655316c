/*
 * Tests of a single Stage tick: animation frames timed by a manual clock, destruction at the end
 * of plays or of a lifetime, and the walk over objects, which moves them while event handlers
 * destroy, create or close. Every test builds on StageRig, whose RunFor ticks every 5 ms, so
 * elapsed times here are multiples of 5. The table tests build a fresh StageRig for each case, so
 * logs and object ids never carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

using Log = std::vector<std::string>;

class StageTick : public ::testing::Test, public StageRig {
 protected:
  // A 10 x 10 opaque block with one frame, no animation and no collision.
  Template block = MakeTemplate(SolidPicture(10, 10));
  // Drops an object 1 pixel down every tick.
  ObjectId Faller(int x) {
    ObjectId id = stage.CreateObject(block, x, 10);
    stage.SetAngle(id, 180);
    AdvanceParams p;
    p.step = 1;
    stage.AutoAdvance(id, p);
    return id;
  }
  // A 4 x 4 animation of 15 frames of 100 ms each. A gifAutoDestroy of 1 gives one 1500 ms play,
  // after which the object is destroyed; `delay` is added to the time of frame 0.
  Template Explosion(int delay = 0) {
    Template t = MakeTemplate(SolidPicture(4, 4, 0x100, 15, 100));
    t.playGif = true;
    t.gifAutoDestroy = 1;
    t.gifDelay = delay;
    return t;
  }
};

TEST_F(StageTick, ExplosionPlaysOnceAndFinishesBeforeItIsDestroyed) {
  ObjectId e = stage.CreateObject(Explosion(), 0, 0);
  RunFor(5);  // the first tick starts frame 0
  const uint64_t first = clock.NowMs();
  int lastFrame = 0;
  // Samples the frame before each tick, so lastFrame is the frame shown on the last tick the
  // object survived; the 3000 ms bound ends the loop if the object is never destroyed.
  while (stage.Find(e) && clock.NowMs() < first + 3000) {
    lastFrame = stage.Find(e)->frame;
    RunFor(5);
  }
  // 15 frames x 100 ms = 1500 ms, counted from the first tick.
  EXPECT_EQ(clock.NowMs() - first, 1500u);
  EXPECT_EQ(lastFrame, 14);
  EXPECT_EQ(events.log, (Log{"finished 1", "destroy 1"}));
}

TEST_F(StageTick, GifDelayHoldsTheFirstFrameLongerInEveryPlay) {
  Template t = Explosion(500);
  t.gifAutoDestroy = 2;
  ObjectId e = stage.CreateObject(t, 0, 0);
  RunFor(5);  // the first tick starts frame 0
  // 595 ms after the first tick, frame 0 still shows because its 100 ms plus the 500 ms delay have
  // not run out.
  RunFor(595);
  EXPECT_EQ(stage.Find(e)->frame, 0);
  RunFor(5);
  EXPECT_EQ(stage.Find(e)->frame, 1) << "frame 0 lasts 100 + 500 ms";
  RunFor(1400);  // through frames 1..14, back to 0 for the second play
  EXPECT_EQ(stage.Find(e)->frame, 0);
  // gifAutoDestroy counts plays: of the 2 plays, one is used up.
  EXPECT_EQ(stage.Find(e)->playsLeft, 1);
  RunFor(595);
  EXPECT_EQ(stage.Find(e)->frame, 0);
  RunFor(5);
  EXPECT_EQ(stage.Find(e)->frame, 1) << "the pause comes again in the second play";
}

// Whether the object goes at the end of its plays is decided after the
// finished event: a handler that gives it a new picture (which ends playback
// and with it the destroy-at-end) keeps it alive.
TEST_F(StageTick, FinishedHandlerThatEndsPlaybackKeepsTheObject) {
  struct Case {
    const char* name;
    std::function<void(Stage&, ObjectId)> onFinished;
    bool survives;
  };
  // Each case sets what the finished handler does; survives is whether the object outlives its
  // 1500 ms play.
  const std::vector<Case> cases = {
      {"no handler action", [](Stage&, ObjectId) {}, false},
      {"new picture", [](Stage& s, ObjectId id) { s.SetObjectPicture(id, {}, -1); }, true},
      {"new text", [](Stage& s, ObjectId id) { s.SetObjectText(id, "ok"); }, true},
  };
  for (const Case& c : cases) {
    StageRig rig;
    ObjectId e = rig.stage.CreateObject(Explosion(), 0, 0);
    rig.events.finished = [&](ObjectId id) { c.onFinished(rig.stage, id); };
    // 1600 ms covers the whole 1500 ms play, so the finished event has fired.
    rig.RunFor(1600);
    EXPECT_EQ(rig.stage.Find(e) != nullptr, c.survives) << c.name;
    EXPECT_EQ(rig.events.Only("finished"), (Log{"finished 1"})) << c.name;
    EXPECT_EQ(rig.events.Only("destroy").size(), c.survives ? 0u : 1u) << c.name;
  }
}

TEST_F(StageTick, HiddenObjectHoldsItsFrameAndStillExpires) {
  Template t = Explosion();
  // With no destroy at the end of plays, only the 300 ms lifetime set below ends the object.
  t.gifAutoDestroy = 0;
  t.existTime = 300;
  ObjectId e = stage.CreateObject(t, 0, 0);
  RunFor(5);
  stage.SetVisible(e, false);
  // By 205 ms the 100 ms of frame 0 are long past, but a hidden object does not advance its frame.
  RunFor(200);
  EXPECT_EQ(stage.Find(e)->frame, 0);
  stage.SetVisible(e, true);
  RunFor(5);
  EXPECT_EQ(stage.Find(e)->frame, 1) << "its frame time ran out while hidden";
  stage.SetVisible(e, false);
  // The object was created 210 ms ago, so 90 more ms reach its 300 ms lifetime.
  RunFor(90);
  EXPECT_EQ(stage.Find(e), nullptr) << "300 ms lifetime, hidden or not";
  EXPECT_EQ(events.log, (Log{"destroy 1"}));
}

// After 205 ms at 100 ms a frame the animation is past frame 0, so the reset to frame 0 checked
// below is visible.
TEST_F(StageTick, NewPictureEndsPlayback) {
  Template t = Explosion();
  ObjectId e = stage.CreateObject(t, 0, 0);
  RunFor(205);
  EXPECT_GT(stage.Find(e)->frame, 0);
  stage.SetObjectPicture(e, {}, -1);
  const StageObject& o = *stage.Find(e);
  EXPECT_FALSE(o.gifPlaying);
  EXPECT_FALSE(o.destroyAtEnd);
  EXPECT_EQ(o.frame, 0);
  EXPECT_EQ(o.playsLeft, 0);
}

TEST_F(StageTick, WalkGoesOnWhenHandlersDestroyDuringIt) {
  struct Case {
    const char* name;
    std::function<void(Stage&, ObjectId who, ObjectId a, ObjectId b, ObjectId c)> onMoved;
    std::vector<int> expectedTops;  // of a, b, c after one tick; -1: gone
  };
  // Three fallers start at top 10 and a normal tick moves each to 11, so 10 means the walk never
  // reached that object and -1 means it was destroyed.
  const std::vector<Case> cases = {
      {"destroys itself",
       [](Stage& s, ObjectId who, ObjectId a, ObjectId, ObjectId) {
         if (who == a) s.DestroyObjects({who});
       },
       {-1, 11, 11}},
      {"destroys the next",
       [](Stage& s, ObjectId who, ObjectId a, ObjectId b, ObjectId) {
         if (who == a) s.DestroyObjects({b});
       },
       {11, -1, 11}},
      {"destroys the one before",
       [](Stage& s, ObjectId who, ObjectId a, ObjectId b, ObjectId) {
         // a has already moved when b's event destroys it, and the walk still goes on to c.
         if (who == b) s.DestroyObjects({a});
       },
       {-1, 11, 11}},
      {"destroys all",
       [](Stage& s, ObjectId who, ObjectId, ObjectId b, ObjectId) {
         if (who == b) s.DestroyAllObjects();
       },
       {-1, -1, -1}},
      {"closes the stage",
       [](Stage& s, ObjectId who, ObjectId, ObjectId b, ObjectId) {
         // Closing stops the walk after b, so the third object keeps its top of 10.
         if (who == b) s.Close();
       },
       {11, 11, 10}},
  };
  for (const Case& c : cases) {
    StageRig rig;
    auto make = [&](int x) {
      ObjectId id = rig.stage.CreateObject(block, x, 10);
      rig.stage.SetAngle(id, 180);
      AdvanceParams p;
      p.step = 1;
      rig.stage.AutoAdvance(id, p);
      return id;
    };
    ObjectId a = make(0), b = make(100), d = make(200);
    // The hook runs on every changed event, in list order a, b, then the third.
    rig.events.changed = [&](ObjectId who, int, int) { c.onMoved(rig.stage, who, a, b, d); };
    rig.RunFor(5);
    std::vector<int> tops;
    for (ObjectId id : {a, b, d}) tops.push_back(rig.stage.Find(id) ? rig.stage.GetTop(id) : -1);
    EXPECT_EQ(tops, c.expectedTops) << c.name;
  }
}

TEST_F(StageTick, ObjectsCreatedDuringTheWalkAreWalkedToo) {
  ObjectId a = Faller(0);
  ObjectId born = 0;
  events.changed = [&](ObjectId who, int, int) {
    if (who == a && !born) born = Faller(50);
  };
  RunFor(5);
  ASSERT_NE(born, 0);
  EXPECT_EQ(stage.ObjectCount(), 2u);
  // The new object, created at top 10 during the walk, is moved to 11 in that same tick.
  EXPECT_EQ(stage.GetTop(born), 11) << "it lies after the mover in the list";
  RunFor(5);
  EXPECT_EQ(stage.GetTop(a), 12);
  EXPECT_EQ(stage.GetTop(born), 12);
}

// The first tick sets it; once TakeDirty clears it, 100 ms of ticks do not set it again, and the
// tick 105 ms later does.
TEST_F(StageTick, ForcedRepaintIsNotedAtMostEvery100ms) {
  RunFor(5);
  EXPECT_TRUE(stage.ForceRepaintDue());
  stage.TakeDirty();
  EXPECT_FALSE(stage.ForceRepaintDue());
  RunFor(100);
  EXPECT_FALSE(stage.ForceRepaintDue());
  RunFor(5);
  EXPECT_TRUE(stage.ForceRepaintDue());
}

// Once closed, ticks neither move auto-advancing objects nor raise events, so the faller stays at
// top 10.
TEST_F(StageTick, ClosedStageDoesNotTick) {
  ObjectId a = Faller(0);
  stage.Close();
  RunFor(50);
  EXPECT_EQ(stage.GetTop(a), 10);
  EXPECT_TRUE(events.log.empty());
}

}  // namespace
}  // namespace velkaro::testing
