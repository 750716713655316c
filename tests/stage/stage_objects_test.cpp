/*
 * Tests the stage's object bookkeeping: ids, list order, what CreateObject copies from a template,
 * and unknown ids. It also covers destruction with re-entrant handlers, visibility with dirty
 * rectangles, object text and key forwarding. Every test works through StageRig's stage, clock and
 * fakes. The sound fake records what was played, the text fake records the font it was given, and
 * the recorder keeps one string for each event. Destruction raises willDestroy while the object
 * still exists, then removes it and plays its destroy sound.
 */
#include <gtest/gtest.h>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

// Wraps a byte list in the shared, immutable buffer that the template's sound fields take; the
// tests compare only identity and how often a sound played.
SharedBytes Bytes(std::initializer_list<uint8_t> b) {
  return std::make_shared<const std::vector<uint8_t>>(b);
}

class StageObjects : public ::testing::Test, public StageRig {
 protected:
  // 10x10 solid picture on layer 0.
  Template plain = MakeTemplate(SolidPicture(10, 10));
};

TEST_F(StageObjects, IdsGrowFromOneAndAreNeverReused) {
  EXPECT_EQ(stage.LastId(), 0);
  ObjectId a = stage.CreateObject(plain, 0, 0);
  ObjectId b = stage.CreateObject(plain, 0, 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  stage.DestroyAllObjects();
  EXPECT_EQ(stage.ObjectCount(), 0u);
  // The counter goes on from 2 even after everything is destroyed, so an id never names a second
  // object.
  EXPECT_EQ(stage.CreateObject(plain, 0, 0), 3);
  EXPECT_EQ(stage.LastId(), 3);
}

TEST_F(StageObjects, ListIsAscendingLayerThenCreation) {
  Template low = MakeTemplate(SolidPicture(4, 4), -1), high = MakeTemplate(SolidPicture(4, 4), 2);
  ObjectId a = stage.CreateObject(plain, 0, 0);  // layer 0
  ObjectId b = stage.CreateObject(high, 0, 0);   // layer 2
  ObjectId c = stage.CreateObject(low, 0, 0);    // layer -1
  ObjectId d = stage.CreateObject(plain, 0, 0);  // layer 0, after a
  ObjectId e = stage.CreateObject(high, 0, 0);   // layer 2, after b
  // Sorted by layer, -1 then 0 then 2, and by creation order within a layer.
  EXPECT_EQ(stage.Ids(), (std::vector<ObjectId>{c, a, d, b, e}));
}

TEST_F(StageObjects, TakesOverFromTheTemplate) {
  Template t = MakeTemplate(SolidPicture(7, 5), 3, -4, true);
  t.text = "abc";
  t.textColor = 0x0000FF;
  t.look.angle = -90;
  t.look.rotateFollow = true;
  t.alpha = 140;
  t.playGif = true;
  t.gifDelay = 30;
  t.gifAutoDestroy = 2;
  t.existTime = 250;
  t.createSound = Bytes({1});
  t.destroySound = Bytes({2});
  t.collidedSound = Bytes({3});
  // The fourth argument false creates the object hidden, and the fifth is its tag.
  ObjectId id = stage.CreateObject(t, 12, 34, false, "tag");
  const StageObject& o = *stage.Find(id);
  EXPECT_EQ(o.type, -4);
  EXPECT_EQ(o.layer, 3);
  EXPECT_EQ(o.text, "abc");
  EXPECT_EQ(o.textColor, 0x0000FFu);
  EXPECT_EQ(o.source, t.builtPicture);
  // -90 is stored normalised to 270.
  EXPECT_EQ(stage.GetAngle(id), 270);
  // An alpha of 140 is capped at 100.
  EXPECT_EQ(o.alpha, 100);
  EXPECT_TRUE(o.gifPlaying);
  EXPECT_EQ(o.frame, 0);
  EXPECT_EQ(o.frameStart, 0u);
  EXPECT_EQ(o.gifDelay, 30);
  EXPECT_EQ(o.playsLeft, 2);
  // gifAutoDestroy 2 gives two plays left and destruction at the end of playback.
  EXPECT_TRUE(o.destroyAtEnd);
  EXPECT_TRUE(o.collideAllowed);
  // existTime becomes an absolute expiry on the rig's clock.
  EXPECT_EQ(o.expiry, clock.NowMs() + 250);
  EXPECT_FALSE(o.visible);
  EXPECT_EQ(stage.GetTag(id), "tag");
  EXPECT_EQ(stage.GetLeft(id), 12);
  EXPECT_EQ(stage.GetTop(id), 34);
  EXPECT_EQ(o.lastCollidedId, 0);
  EXPECT_EQ(o.advanceState, AdvanceState::kOff);
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0], t.createSound);
  EXPECT_TRUE(events.log.empty()) << "creation raises no event";
}

TEST_F(StageObjects, UnknownIdsDoNothingAndQueriesGiveZero) {
  ObjectId gone = stage.CreateObject(plain, 5, 6, true, "x");
  stage.DestroyObjects({gone});
  events.log.clear();
  // 0, a negative id, a destroyed id and one never issued all behave alike: commands do nothing
  // and raise no event, and queries give zero or empty.
  for (ObjectId id : {0, -3, gone, 999}) {
    stage.SetTypeValue(id, 7);
    stage.SetVisible(id, false);
    stage.SetTag(id, "t");
    stage.MoveObject(id, 1, 1, true);
    stage.SetObjectText(id, "x");
    stage.SetAngle(id, 90);
    stage.TurnBy(id, 90);
    stage.SetRotateFollow(id, true);
    AdvanceParams p;
    p.step = 1;
    stage.AutoAdvance(id, p);
    stage.DestroyObjects({id});
    EXPECT_EQ(stage.GetTypeValue(id), 0);
    EXPECT_EQ(stage.GetTag(id), "");
    EXPECT_EQ(stage.GetObjectText(id), "");
    EXPECT_EQ(stage.GetLeft(id), 0);
    EXPECT_EQ(stage.GetTop(id), 0);
    EXPECT_EQ(stage.GetAngle(id), 0);
    EXPECT_EQ(stage.GetWidth(id), 0);
    EXPECT_EQ(stage.Find(id), nullptr);
  }
  EXPECT_TRUE(events.log.empty());
  EXPECT_EQ(stage.ObjectCount(), 0u);
}

TEST_F(StageObjects, DestroyRaisesWillDestroyThenRemovesAndSounds) {
  plain.destroySound = Bytes({9});
  ObjectId a = stage.CreateObject(plain, 0, 0), b = stage.CreateObject(plain, 0, 0);
  // The handler runs while the object can still be found.
  events.willDestroy = [&](ObjectId id) { EXPECT_NE(stage.Find(id), nullptr) << "still exists"; };
  // A duplicate id is destroyed only once, and objects go in list order: b before a.
  stage.DestroyObjects({b, a, b});
  EXPECT_EQ(events.log, (std::vector<std::string>{"destroy 2", "destroy 1"}));
  EXPECT_EQ(stage.ObjectCount(), 0u);
  EXPECT_EQ(sound.played.size(), 2u);
}

TEST_F(StageObjects, DestroyHandlerMayDestroyTheObjectItselfOrOthers) {
  plain.destroySound = Bytes({9});
  ObjectId a = stage.CreateObject(plain, 0, 0), b = stage.CreateObject(plain, 0, 0),
           c = stage.CreateObject(plain, 0, 0);
  events.willDestroy = [&](ObjectId id) {
    // The nested call destroys c, but a, which is already being destroyed, is neither destroyed
    // nor sounded a second time.
    if (id == a) stage.DestroyObjects({a, c});  // itself, and another one
  };
  stage.DestroyObjects({a});
  EXPECT_EQ(stage.Ids(), (std::vector<ObjectId>{b}));
  EXPECT_EQ(events.log, (std::vector<std::string>{"destroy 1", "destroy 3"}));
  EXPECT_EQ(sound.played.size(), 2u) << "each object sounds once";
}

TEST_F(StageObjects, DestroyAllSurvivesHandlersThatDestroyAndCreate) {
  for (int i = 0; i < 5; ++i) stage.CreateObject(plain, 0, 0);
  events.willDestroy = [&](ObjectId id) {
    if (id == 1) stage.DestroyAllObjects();        // nested clear
    if (id == 2) stage.CreateObject(plain, 0, 0);  // a newcomer during the clear
  };
  stage.DestroyAllObjects();
  // The nested clear took 2..5 (and left the newcomer 6, made during it);
  // the outer clear finds nothing older left.
  EXPECT_EQ(stage.Ids(), (std::vector<ObjectId>{6}));
  // One destroy event for each of ids 1..5 and none for the newcomer.
  EXPECT_EQ(events.Only("destroy").size(), 5u);
}

TEST_F(StageObjects, ClosedStageKeepsObjectsAndStopsClearing) {
  stage.CreateObject(plain, 0, 0);
  stage.CreateObject(plain, 0, 0);
  // Closing from the first willDestroy stops the clear before anything is removed, so that object
  // remains as well.
  events.willDestroy = [&](ObjectId) { stage.Close(); };
  stage.DestroyAllObjects();
  EXPECT_TRUE(stage.IsClosed());
  EXPECT_EQ(stage.ObjectCount(), 2u);
  EXPECT_EQ(events.log.size(), 1u);
}

TEST_F(StageObjects, VisibilityTypeAndTag) {
  ObjectId id = stage.CreateObject(plain, 3, 4);
  // Drops the rectangles left by creation, so only the visibility change is counted.
  stage.TakeDirty();
  stage.SetVisible(id, false);
  EXPECT_FALSE(stage.Find(id)->visible);
  // The repaint rectangle is the object's left, top, width and height.
  EXPECT_EQ(stage.TakeDirty(), (std::vector<Rect>{{3, 4, 10, 10}}));
  stage.SetVisible(id, false);
  EXPECT_TRUE(stage.TakeDirty().empty()) << "no change, no repaint";
  stage.SetVisible(id);
  EXPECT_EQ(stage.TakeDirty().size(), 1u);
  stage.SetTypeValue(id, -1);
  EXPECT_EQ(stage.GetTypeValue(id), -1);
  stage.SetTag(id, "水雷");
  EXPECT_EQ(stage.GetTag(id), "水雷");
  // With no argument, SetTag clears the tag.
  stage.SetTag(id);
  EXPECT_EQ(stage.GetTag(id), "");
}

TEST_F(StageObjects, SetObjectTextRendersAndEndsPlayback) {
  Template t = MakeTemplate(SolidPicture(5, 5, 0x10, 3, 100));
  t.playGif = true;
  t.gifAutoDestroy = 1;
  t.textColor = 0xFF0000;
  ObjectId id = stage.CreateObject(t, 0, 0);
  // New text replaces the animated picture and switches off playback, the remaining plays and
  // destroy-at-end.
  stage.SetObjectText(id, "0010");
  const StageObject& o = *stage.Find(id);
  EXPECT_EQ(stage.GetObjectText(id), "0010");
  EXPECT_EQ(stage.GetWidth(id), 24);
  EXPECT_EQ(o.displayed->frames[0].pixels[0], 0xFF0000u) << "keeps the template's colour";
  EXPECT_FALSE(o.gifPlaying);
  EXPECT_FALSE(o.destroyAtEnd);
  EXPECT_EQ(o.playsLeft, 0);

  FontSpec font;
  font.face = std::string(40, 'a');  // too long for a typeface name
  stage.SetObjectText(id, "x", font, 0x00FF00);
  // The stored font falls back too, as SetObjectTextTypefaceNameLimit checks.
  EXPECT_EQ(text.lastFont->face, "宋体");
  EXPECT_EQ(stage.Find(id)->displayed->frames[0].pixels[0], 0x00FF00u);

  // Empty text leaves no picture at all, and the width becomes 0.
  stage.SetObjectText(id, "");
  EXPECT_EQ(stage.GetWidth(id), 0);
  EXPECT_FALSE(stage.Find(id)->HasPicture());
}

// A typeface name is measured in code-page bytes: 1 per ASCII letter, 2 per
// Chinese character; 32 or more, or none, gives way to "宋体".
TEST_F(StageObjects, SetObjectTextTypefaceNameLimit) {
  const struct {
    std::string face;
    bool kept;
  } cases[] = {
      {std::string(31, 'a'), true},
      {std::string(32, 'a'), false},
      {"黑体黑体黑体黑体黑体黑体黑体黑体", false},  // 16 characters, 32 bytes
      {"黑体黑体黑体黑体黑体黑体黑体黑a", true},    // 15 characters and a letter, 31 bytes
      {"", false},
  };
  ObjectId id = stage.CreateObject(plain, 0, 0);
  for (const auto& c : cases) {
    FontSpec font;
    font.face = c.face;
    stage.SetObjectText(id, "x", font);
    // The font kept on the object and the font passed to the renderer must both match.
    EXPECT_EQ(stage.Find(id)->font->face, c.kept ? c.face : "宋体") << c.face;
    EXPECT_EQ(text.lastFont->face, c.kept ? c.face : "宋体") << c.face;
  }
}

TEST_F(StageObjects, KeyDownReachesTheHandler) {
  // The key code and the second value reach the key handler unchanged.
  stage.KeyDown(113, 2);
  EXPECT_EQ(events.log, (std::vector<std::string>{"key 113 2"}));
}

}  // namespace
}  // namespace velkaro::testing
