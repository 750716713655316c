// Enemy fire: each submarine releases one bullet while a game runs.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace velkaro::testing_game {
namespace {

// The bullet a submarine fired: its place at creation and the submarine's.
struct Shot {
  // bullet stays 0 when no shot appeared.
  ObjectId bullet = 0;
  int bulletLeft = 0, bulletTop = 0, subLeft = 0;
};

class EnemyFireTest : public GameTest {
 protected:
  // Ticks until the first bullet appears, noting where it and `sub` were.
  Shot WaitForShot(ObjectId sub, int limitMs = 4000) {
    Shot shot;
    TickUntil([&] { return !Tagged(tags::kEnemyBullet).empty(); }, limitMs);
    const auto bullets = Tagged(tags::kEnemyBullet);
    if (bullets.empty()) return shot;
    shot.bullet = bullets[0];
    const auto moves = game().EventsOf(shot.bullet, Event::kMoved);
    shot.bulletLeft = stage().GetLeft(shot.bullet);
    shot.bulletTop = stage().GetTop(shot.bullet);
    shot.subLeft = stage().GetLeft(sub);
    // No move events means the bullet is read at the tick it was made, before its advance moved
    // it.
    EXPECT_TRUE(moves.empty()) << "seen at its creation tick";
    return shot;
  }
};

TEST_F(EnemyFireTest, LeftMoverFiresAtOrJustLeftOfItsFirePosition) {
  // From 656 in 2 px steps, the left-mover only stands on even lefts. It passes 301 and fires at
  // 300, the first left at or below its fire position.
  for (const char* fire : {"300", "301"}) {
    SCOPED_TRACE(fire);
    StartGameWithoutSubmarines();
    const ObjectId sub = PlaceSubmarine(1, fire, 656, 200);
    const Shot shot = WaitForShot(sub);
    ASSERT_NE(shot.bullet, 0);
    EXPECT_EQ(shot.subLeft, 300);
    EXPECT_EQ(shot.bulletLeft, 300);
    EXPECT_EQ(shot.bulletTop, 200);
    // The fire position is emptied once the submarine has fired.
    EXPECT_EQ(stage().GetTag(sub), "");
    // A fresh bullet has type value -1.
    EXPECT_EQ(stage().GetTypeValue(shot.bullet), -1);
    game().EndGame();  // the next round starts afresh with F2
  }
}

TEST_F(EnemyFireTest, RightMoverFiresAsItEntersAtLeft2) {
  StartGameWithoutSubmarines();
  // It enters from -60 in 2 px steps and fires at left 2, although its fire position is 500.
  const ObjectId sub = PlaceSubmarine(2, "500", -60, 200);
  const Shot shot = WaitForShot(sub);
  ASSERT_NE(shot.bullet, 0);
  EXPECT_EQ(shot.subLeft, 2);
  EXPECT_EQ(shot.bulletLeft, 2);
  EXPECT_EQ(shot.bulletTop, 199) << "a right-mover's top reads one pixel higher";
  // The submarine's type value is -1 after firing.
  EXPECT_EQ(stage().GetTypeValue(sub), -1);
}

TEST_F(EnemyFireTest, BulletRisesToTop46WaitsAndIsDestroyed) {
  StartGameWithoutSubmarines();
  const ObjectId sub = PlaceSubmarine(1, "500", 656, 200);
  const Shot shot = WaitForShot(sub);
  ASSERT_NE(shot.bullet, 0);
  ASSERT_EQ(shot.bulletTop, 200);
  const ObjectId b = shot.bullet;
  // One pixel every 30 ms over 154 pixels takes the top from 200 to 46.
  EXPECT_EQ(Obj(b)->advanceParams.step, 1);
  EXPECT_EQ(Obj(b)->advanceParams.interval, 30);
  EXPECT_EQ(Obj(b)->advanceParams.distance, 154);
  ASSERT_TRUE(TickUntil([&] { return Obj(b) == nullptr; }, 10000));

  const auto moves = game().EventsOf(b, Event::kMoved);
  ASSERT_EQ(moves.size(), 154u);
  for (size_t i = 0; i < moves.size(); ++i) {
    // One move per pixel, with tops 199 down to 46 and the left unchanged at 500.
    EXPECT_EQ(moves[i].b, 199 - static_cast<int>(i));
    EXPECT_EQ(moves[i].a, 500);
  }
  const auto stopped = game().EventsOf(b, Event::kStopped);
  const auto destroyed = game().EventsOf(b, Event::kWillDestroy);
  ASSERT_EQ(stopped.size(), 1u);
  ASSERT_EQ(destroyed.size(), 1u);
  // The bullet waits 200 ms after its last move before the stop.
  EXPECT_EQ(stopped[0].at - moves.back().at, 200u);
  // It is destroyed in the same millisecond it stops.
  EXPECT_EQ(destroyed[0].at, stopped[0].at);
  EXPECT_TRUE(game().IsPlaying());
}

TEST_F(EnemyFireTest, NoFireWhileNoGameRuns) {
  StartGameWithoutSubmarines();
  game().EndGame();
  const ObjectId sub = PlaceSubmarine(1, "500", 656, 200);
  TickFor(1000);  // 400 pixels: well past its fire position, not yet gone
  ASSERT_NE(Obj(sub), nullptr);
  EXPECT_TRUE(Tagged(tags::kEnemyBullet).empty());
  EXPECT_EQ(stage().GetTag(sub), "500") << "it keeps its fire position";
  // Still short of leaving, it has moved past 500.
  EXPECT_LT(stage().GetLeft(sub), 500);
}

TEST_F(EnemyFireTest, ASubmarineFiresExactlyOnce) {
  StartGameWithoutSubmarines();
  const ObjectId sub = PlaceSubmarine(1, "450", 656, 300);
  int bullets = 0;
  ObjectId seenLast = stage().LastId();
  // Each tick looks only at ids made since the previous tick, so a bullet is counted once even
  // while it stays on the stage. The loop ends when the submarine is gone.
  for (int t = 0; t < 4000 && Obj(sub); t += 5) {
    Tick();
    for (ObjectId id = seenLast + 1; id <= stage().LastId(); ++id)
      bullets += stage().GetTag(id) == tags::kEnemyBullet;
    seenLast = stage().LastId();
  }
  EXPECT_EQ(bullets, 1);
  EXPECT_EQ(stage().GetTag(sub), "");
}

}  // namespace
}  // namespace velkaro::testing_game
