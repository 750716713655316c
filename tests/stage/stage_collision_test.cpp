/*
 * Checks how the stage reports collisions for moves made with MoveObject's test flag set and for
 * moves made by auto-advance. Two objects meet only when their solid pixels overlap, both allow
 * collision, they share a layer and their type values differ. The mover's lastCollidedId remembers
 * the partner, so staying on it raises no second event, and a test that finds nobody clears it.
 * Each collided entry names the mover, its left and top from before the move, and the partner. The
 * second half compares the stage's own search with a plain backward walk over Ids() on random
 * crowded scenes.
 */
#include <gtest/gtest.h>

#include <random>

#include "stage_test_support.h"

namespace velkaro::testing {
namespace {

using Log = std::vector<std::string>;

class StageCollision : public ::testing::Test, public StageRig {
 protected:
  // Creates an object at top-left (x, y) from a template with the given layer, type value and
  // collide flag. Block does the same with a 10 x 10 solid picture. Ids here follow creation order
  // starting at 1.
  ObjectId Make(PicturePtr p, int x, int y, int type, int layer = 0, bool collide = true) {
    return stage.CreateObject(MakeTemplate(std::move(p), layer, type, collide), x, y);
  }
  ObjectId Block(int x, int y, int type, int layer = 0, bool collide = true) {
    return Make(SolidPicture(10, 10), x, y, type, layer, collide);
  }
};

TEST_F(StageCollision, OnlySolidPixelsMeet) {
  // Two triangles sharing one rectangle without sharing a solid pixel.
  ObjectId lower = Make(MaskPicture({"#...", "##..", "###.", "####"}), 10, 10, 1);
  ObjectId upper = Make(MaskPicture({".###", "..##", "...#", "...."}), 20, 10, 0);
  // Upper's solid pixels fill exactly the cells lower leaves clear, so the two boxes coincide
  // without sharing a solid pixel.
  stage.MoveObject(upper, 10, 10, true);
  EXPECT_TRUE(events.Only("collided").empty()) << "rectangles overlap, solids do not";
  // One column further left, upper's solid (1, 0) lands on lower's solid corner at stage (10, 10).
  stage.MoveObject(upper, 9, 10, true);
  EXPECT_EQ(events.Only("collided"), (Log{"collided 2 10 10 1"}));
  (void)lower;
}

TEST_F(StageCollision, OneEventWhileOverlappingAndAnotherAfterParting) {
  ObjectId sub = Block(100, 100, 1);
  ObjectId mine = Block(100, 80, 0);
  // At top 85 the mine covers rows 85..94 and misses the sub at 100. 91 is the first overlap, and
  // 92 and 93 stay on the same remembered partner, so there is a single event, which carries the
  // old top 85.
  for (int top : {85, 91, 92, 93}) stage.MoveObject(mine, 100, top, true);
  EXPECT_EQ(events.Only("collided"), (Log{"collided 2 100 85 1"}));
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, sub);
  stage.MoveObject(mine, 100, 80, true);  // parted
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, 0);
  // After parting, meeting the same sub again raises a fresh event.
  stage.MoveObject(mine, 100, 95, true);
  EXPECT_EQ(events.Only("collided").size(), 2u);
}

TEST_F(StageCollision, PairsThatNeverCollide) {
  struct Case {
    const char* name;
    int otherType, otherLayer;
    bool otherCollides, moverCollides;
  };
  const Case cases[] = {{"equal type values", 0, 0, true, true},
                        {"different layers", 1, 1, true, true},
                        {"other has CollideAllowed off", 1, 0, false, true},
                        {"mover has CollideAllowed off", 1, 0, true, false}};
  // Each case builds its own rig: the other object is id 1, and the mover (type 0, layer 0) is id
  // 2. Each pair breaks exactly one rule, so the full overlap raises no event and leaves the
  // memory at 0.
  for (const Case& c : cases) {
    StageRig rig;
    rig.stage.CreateObject(
        MakeTemplate(SolidPicture(10, 10), c.otherLayer, c.otherType, c.otherCollides), 100, 100);
    ObjectId m =
        rig.stage.CreateObject(MakeTemplate(SolidPicture(10, 10), 0, 0, c.moverCollides), 100, 80);
    rig.stage.MoveObject(m, 100, 95, true);
    EXPECT_TRUE(rig.events.Only("collided").empty()) << c.name;
    EXPECT_EQ(rig.stage.Find(m)->lastCollidedId, 0) << c.name;
  }
}

TEST_F(StageCollision, HiddenObjectsCollide) {
  ObjectId sub = Block(100, 100, 1);
  stage.SetVisible(sub, false);
  ObjectId mine = Block(100, 80, 0);
  stage.SetVisible(mine, false);
  // Visibility plays no part in collision: with both objects hidden, the overlap still raises its
  // event.
  stage.MoveObject(mine, 100, 95, true);
  EXPECT_EQ(events.Only("collided").size(), 1u);
}

TEST_F(StageCollision, NewestOfSeveralIsReportedAndTheWalkStopsThere) {
  // a, b and c overlap one another, and the mine dropped on them overlaps all three. Their ids are
  // 1, 2 and 3, and the mine is 4.
  ObjectId a = Block(100, 100, 1), b = Block(102, 100, 2), c = Block(104, 100, 3);
  ObjectId mine = Block(100, 50, 0);
  stage.MoveObject(mine, 100, 95, true);
  // The newest of the three, c, is the one reported.
  EXPECT_EQ(events.Only("collided"), (Log{"collided 4 100 50 3"}));
  // c is remembered and is still the first found: nothing, though a and b overlap too.
  stage.MoveObject(mine, 101, 95, true);
  // The walk stops at c, the remembered partner, and does not look past it for one it has not yet
  // reported.
  EXPECT_EQ(events.Only("collided").size(), 1u);
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, c);
  // Once c is gone, b is the first found and new.
  stage.DestroyObjects({c});
  // With c gone, b is the newest overlap and differs from the memory, so an event names it.
  stage.MoveObject(mine, 100, 95, true);
  EXPECT_EQ(events.Only("collided").back(), "collided 4 101 95 " + std::to_string(b));
  (void)a;
}

TEST_F(StageCollision, NewerOverlapTakesOverTheMemory) {
  ObjectId old = Block(100, 100, 1);
  ObjectId mine = Block(100, 80, 0);
  stage.MoveObject(mine, 100, 95, true);
  ObjectId newer = Block(100, 100, 2);
  // The memory holds old, but newer, created later, is found first on the next tested move. It
  // takes over the memory with an event of its own, though old still overlaps.
  stage.MoveObject(mine, 100, 96, true);
  EXPECT_EQ(events.Only("collided"),
            (Log{"collided 2 100 80 1", "collided 2 100 95 " + std::to_string(newer)}));
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, newer);
  (void)old;
}

TEST_F(StageCollision, LowerLayersAreNeverReached) {
  ObjectId low = Block(100, 100, 1, -1);
  ObjectId mine = Block(100, 80, 0, 0);
  // Though the boxes overlap, the mine on layer 0 never reaches the block on layer -1.
  stage.MoveObject(mine, 100, 95, true);
  EXPECT_TRUE(events.Only("collided").empty());
  (void)low;
}

TEST_F(StageCollision, PlainMovesTestNothing) {
  Block(100, 100, 1);
  ObjectId mine = Block(100, 80, 0);
  // Without the test flag the move checks nothing and leaves the memory at 0.
  stage.MoveObject(mine, 100, 95);  // plain
  EXPECT_TRUE(events.Only("collided").empty());
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, 0);
}

// Only a collision test that runs may change the memory: a plain move, or a
// tested move within the same whole pixel, keeps the remembered partner, so
// touching it again raises nothing.
TEST_F(StageCollision, MemoryKeptWhenTheTestDoesNotRun) {
  ObjectId sub = Block(100, 100, 1);
  ObjectId mine = Block(100, 80, 0);
  stage.MoveObject(mine, 100, 95, true);
  ASSERT_EQ(events.Only("collided").size(), 1u);
  stage.MoveObject(mine, 100, 40);  // plain, clear of the submarine
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, sub);
  stage.MoveObject(mine, 100, 40, true);  // tested, same place: no test
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, sub);
  stage.MoveObject(mine, 100, 96, true);
  EXPECT_EQ(events.Only("collided").size(), 1u) << "still the remembered partner";
  EXPECT_EQ(stage.Find(mine)->lastCollidedId, sub);
}

TEST_F(StageCollision, SoundAndTheMoverDestroyedByTheHandler) {
  Template mineT = MakeTemplate(SolidPicture(10, 10), 0, 0, true);
  mineT.collidedSound = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2});
  Block(100, 100, 1);
  ObjectId mine = stage.CreateObject(mineT, 100, 80);
  stage.SetAngle(mine, 180);
  AdvanceParams p;
  p.step = 5;
  // Only step is set, and the other fields keep the AdvanceParams defaults. At 5 per step the mine
  // meets the sub when its top reaches 95, so the event carries 90.
  stage.AutoAdvance(mine, p);
  // The handler destroys both the mover and its partner from inside the event. The test then
  // expects an empty stage, no further event, and one sound played with the template's own shared
  // buffer.
  events.collided = [&](ObjectId a, int, int, ObjectId b) { stage.DestroyObjects({a, b}); };
  RunFor(50);
  EXPECT_EQ(stage.ObjectCount(), 0u);
  EXPECT_EQ(events.Only("collided"), (Log{"collided 2 100 90 1"}));
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0], mineT.collidedSound);
}

// ---- The grid against a plain walk over the whole list, on random scenes.

PicturePtr RandomPicture(std::mt19937& rng) {
  // Width runs 1..80 and height 1..30. The oracle asks Frame::IsSolid, so which of the four pixel
  // kinds count as solid is left to the picture code.
  std::uniform_int_distribution<int> side(1, 80), bit(0, 3);
  const int w = side(rng), h = std::uniform_int_distribution<int>(1, 30)(rng);
  auto p = std::make_shared<Picture>();
  p->width = w;
  p->height = h;
  Frame f;
  f.transparentColour = 0xFFFFFF;
  for (int i = 0; i < w * h; ++i) {
    const int kind = bit(rng);  // transparent colour, fully transparent, partial, opaque
    f.pixels.push_back(kind == 0   ? 0xFFFFFFu
                       : kind == 1 ? 0xFF123456u
                       : kind == 2 ? 0x80123456u
                                   : 0x00123456u);
  }
  p->frames.push_back(std::move(f));
  p->Finish();
  return p;
}

// What the list walk reports: the first overlapping object from the end.
ObjectId WalkOracle(const Stage& stage, const StageObject& mover) {
  // Visits objects from the end of Ids() backward and returns the first that passes every rule, or
  // 0 if none does. The break on a lower layer assumes that no object of the mover's layer comes
  // before a lower-layer one in Ids(). The walk skips the mover itself, collide-off objects, other
  // layers, equal types and pictureless objects, and rejects boxes that do not overlap. It then
  // checks pixel pairs of frame 0 with IsSolid. The mover's own collide flag is left to the
  // caller.
  const std::vector<ObjectId> ids = stage.Ids();
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const StageObject& o = *stage.Find(*it);
    if (o.layer < mover.layer) break;
    if (o.id == mover.id || !o.collideAllowed || o.layer != mover.layer || o.type == mover.type)
      continue;
    if (!o.HasPicture()) continue;
    const Picture& a = *mover.displayed;
    const Picture& b = *o.displayed;
    if (mover.Left() >= o.Left() + b.width || o.Left() >= mover.Left() + a.width ||
        mover.Top() >= o.Top() + b.height || o.Top() >= mover.Top() + a.height)
      continue;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const int bx = mover.Left() + x - o.Left(), by = mover.Top() + y - o.Top();
        if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) continue;
        if (a.frames[0].IsSolid(a.frames[0].pixels[y * a.width + x]) &&
            b.frames[0].IsSolid(b.frames[0].pixels[by * b.width + bx]))
          return o.id;
      }
  }
  return 0;
}

TEST(StageCollisionGrid, AgreesWithTheListWalkOnRandomScenes) {
  std::mt19937 rng(20261211);
  std::uniform_int_distribution<int> posX(-120, 700), posY(-80, 450), small(-12, 12), pct(0, 99);
  for (int scene = 0; scene < 6; ++scene) {
    StageRig rig;
    // Dividing the position draws by 4 before adding 150 and 90 crowds the 150 objects into about
    // 205 x 132 pixels, so overlaps are common. Layers run -1..1 and types 0..2, collision is
    // allowed for about 85% of objects, and about 15% are hidden.
    auto spawn = [&] {
      Template t = MakeTemplate(RandomPicture(rng), pct(rng) % 3 - 1, pct(rng) % 3, pct(rng) < 85);
      ObjectId id = rig.stage.CreateObject(t, posX(rng) / 4 + 150, posY(rng) / 4 + 90);
      if (pct(rng) < 15) rig.stage.SetVisible(id, false);
    };
    for (int i = 0; i < 150; ++i) spawn();
    int events = 0;
    // Each scene makes 1500 moves. About 3% of them replace the picked object with a new spawn, so
    // the count stays at 150.
    for (int move = 0; move < 1500; ++move) {
      const std::vector<ObjectId> ids = rig.stage.Ids();
      const ObjectId id = ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(rng)];
      if (pct(rng) < 3) {
        rig.stage.DestroyObjects({id});
        spawn();
        continue;
      }
      // Now and then a new type value, sometimes a rare one, so that more
      // (layer, type) groups exist than the index keeps apart.
      if (pct(rng) < 4)
        rig.stage.SetTypeValue(id, pct(rng) < 50 ? pct(rng) % 3 : 3 + pct(rng) % 30);
      const StageObject& o = *rig.stage.Find(id);
      // About 70% of moves nudge the object by up to 12 pixels on each axis. The rest jump
      // anywhere in the undivided range, which reaches past the crowded area.
      const int x = pct(rng) < 70 ? o.Left() + small(rng) : posX(rng);
      const int y = pct(rng) < 70 ? o.Top() + small(rng) : posY(rng);
      // The comparison is in whole pixels, so a move to the same pixel runs no test and cannot
      // change the memory.
      const bool moves = x != o.Left() || y != o.Top();
      const ObjectId before = o.lastCollidedId;
      // The oracle looks at the scene as it will be after the move.
      StageObject moved = o;
      moved.x = x;
      moved.y = y;
      // When no test runs, or the mover has collision off, the expected partner is simply the
      // memory; expectEvent is then false anyway.
      const ObjectId partner = moves && o.collideAllowed ? WalkOracle(rig.stage, moved) : before;
      rig.events.log.clear();
      rig.stage.MoveObject(id, x, y, true);
      const auto collided = rig.events.Only("collided");
      const bool expectEvent = moves && o.collideAllowed && partner != 0 && partner != before;
      ASSERT_EQ(collided.size(), expectEvent ? 1u : 0u) << "scene " << scene << " move " << move;
      if (expectEvent) {
        ++events;
        // The partner id is the last space-separated word of the event.
        EXPECT_EQ(collided.back().substr(collided.back().rfind(' ') + 1), std::to_string(partner));
      }
      // The memory is unchanged when the pixel is the same, and 0 after a real move with collision
      // off. Otherwise it is whatever the walk found, 0 included, so a move clear of everyone
      // clears it.
      const ObjectId expectedMemory = !moves ? before : (o.collideAllowed ? partner : 0);
      ASSERT_EQ(rig.stage.Find(id)->lastCollidedId, expectedMemory) << "scene " << scene;
    }
    EXPECT_GT(events, 20) << "the scene should be busy enough to mean something";
  }
}

}  // namespace
}  // namespace velkaro::testing
