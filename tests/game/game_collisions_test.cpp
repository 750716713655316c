// Collisions: mines score, bullets end the game, explosions and counters.
#include <gtest/gtest.h>

#include <cmath>

#include "game/score.h"
#include "game_fixture.h"

namespace velkaro::testing_game {
namespace {

// Counter text is left-padded with zeros to eight characters, and longer text is kept whole. The
// padding goes in front of a sign or an exponent form, as with -5 and 1e20.
TEST(FormatCounter, PadsToEightAndNeverCuts) {
  EXPECT_EQ(FormatCounter(0), "00000000");
  EXPECT_EQ(FormatCounter(10), "00000010");
  EXPECT_EQ(FormatCounter(12345678), "12345678");
  EXPECT_EQ(FormatCounter(100000000), "100000000");
  EXPECT_EQ(FormatCounter(1e20), "0001e+20");
  EXPECT_EQ(FormatCounter(-5), "000000-5");
}

// Uses the hook that runs before the game's collision handler to record both objects' tags and
// places and a copy of the random generator. A test can then check what the handler did against
// the state it started from.
class Collisions : public GameTest {
 protected:
  // How many replacement submarines the handler will bring, worked out from
  // a copy of the generator taken just before it runs.
  static int ExpectedReplacements(RandomGenerator random) {
    random.SeedRandom();
    const int r = random.RandomInt(1, 4);
    return r % 4 != 0 ? 1 : random.RandomInt(1, 2);
  }
  void WatchCollisions() {
    game().beforeCollided = [&](ObjectId active, ObjectId other) {
      // Copied before the handler runs, because the handler's own draws would move the generator
      // on.
      replicaBefore_ = std::make_unique<RandomGenerator>(game().Random());
      activeTag_ = stage().GetTag(active);
      otherTag_ = stage().GetTag(other);
      activeAt_ = {stage().GetLeft(active), stage().GetTop(active)};
      otherAt_ = {stage().GetLeft(other), stage().GetTop(other)};
      ++collisions_;
    };
  }
  std::string Score() { return stage().GetObjectText(game().ScoreCounterObject()); }
  std::string Kills() { return stage().GetObjectText(game().KillCounterObject()); }
  ObjectId TheExplosion() {
    const auto e = Tagged(tags::kExplosion);
    // Returns 0 when there is no explosion or more than one, so place checks fail instead of
    // picking one.
    return e.size() == 1 ? e[0] : 0;
  }
  // Subtracts half of 62 and half of 63 from the corner and truncates toward zero, so (100, 100)
  // gives (69, 68).
  static std::pair<int, int> ExplosionFor(std::pair<int, int> at) {
    return {static_cast<int>(std::trunc(at.first - 62 / 2.0)),
            static_cast<int>(std::trunc(at.second - 63 / 2.0))};
  }
  std::pair<int, int> At(ObjectId id) { return {stage().GetLeft(id), stage().GetTop(id)}; }

  std::unique_ptr<RandomGenerator> replicaBefore_;
  std::string activeTag_, otherTag_;
  std::pair<int, int> activeAt_, otherAt_;
  int collisions_ = 0;
};

TEST_F(Collisions, Row1AFallingMineSinksASubmarine) {
  StartGameWithoutSubmarines();
  WatchCollisions();
  // An entered submarine that has already fired, lying still below the ship.
  const ObjectId sub = PlaceSubmarine(1, "", 270, 150, 0, -1);
  Press(vk::kSpace);
  // The Space press made the mine, so it holds the newest id.
  const ObjectId mine = stage().LastId();
  ASSERT_TRUE(TickUntil([&] { return collisions_ > 0; }, 3000));
  EXPECT_EQ(activeTag_, "水雷");
  EXPECT_EQ(Obj(mine), nullptr);
  EXPECT_EQ(Obj(sub), nullptr);
  EXPECT_EQ(Score(), "00000010");
  EXPECT_EQ(Kills(), "00000001");
  ASSERT_NE(TheExplosion(), 0);
  EXPECT_EQ(At(TheExplosion()), ExplosionFor(activeAt_)) << "centred on the mine's corner";
  EXPECT_EQ(Submarines().size(), static_cast<size_t>(ExpectedReplacements(*replicaBefore_)));
  EXPECT_TRUE(game().IsPlaying());
}

TEST_F(Collisions, Row2ASubmarineRunsIntoAMine) {
  StartGameWithoutSubmarines();
  WatchCollisions();
  const ObjectId mine = stage().CreateObject(Tmpl(TemplateId::kMine), 300, 200, true, "水雷");
  // An empty fire position, moving left from 656 by 2 px every 5 ms toward the mine at left 300.
  const ObjectId sub = PlaceSubmarine(1, "", 656, 195);
  ASSERT_TRUE(TickUntil([&] { return collisions_ > 0; }, 3000));
  EXPECT_EQ(otherTag_, "水雷");
  EXPECT_EQ(Obj(mine), nullptr);
  EXPECT_EQ(Obj(sub), nullptr);
  EXPECT_EQ(Score(), "00000010");
  EXPECT_EQ(Kills(), "00000001");
  EXPECT_EQ(At(TheExplosion()), ExplosionFor(otherAt_)) << "at the mine, not the submarine";
  EXPECT_EQ(Submarines().size(), static_cast<size_t>(ExpectedReplacements(*replicaBefore_)));
}

TEST_F(Collisions, AMineMeetingABulletScoresAndTheSubmarinesGrow) {
  StartGameWithoutSubmarines();
  WatchCollisions();
  const ObjectId mine = stage().CreateObject(Tmpl(TemplateId::kMine), 400, 150, true, "水雷");
  // A rising bullet 2 px right of the mine and 100 px below it.
  const ObjectId bullet = PlaceBullet(402, 250);
  ASSERT_TRUE(TickUntil([&] { return collisions_ > 0; }, 5000));
  EXPECT_EQ(activeTag_, "敌人子弹");
  EXPECT_EQ(Obj(mine), nullptr);
  EXPECT_EQ(Obj(bullet), nullptr);
  EXPECT_EQ(Score(), "00000010");
  EXPECT_EQ(Kills(), "00000001");
  EXPECT_EQ(At(TheExplosion()), ExplosionFor(otherAt_));
  const auto grown = Submarines().size();
  EXPECT_GE(grown, 1u) << "replacements come although no submarine was hit";
  EXPECT_EQ(grown, static_cast<size_t>(ExpectedReplacements(*replicaBefore_)));
}

TEST_F(Collisions, Row3ABulletRisingIntoTheShipEndsTheGame) {
  StartGameWithoutSubmarines();
  WatchCollisions();
  const ObjectId ship = game().ShipObject();
  const ObjectId bullet = PlaceBullet(295, 120);
  ASSERT_TRUE(TickUntil([&] { return collisions_ > 0; }, 5000));
  EXPECT_EQ(otherTag_, "轮船");
  EXPECT_EQ(Obj(ship), nullptr);
  EXPECT_EQ(Obj(bullet), nullptr);
  EXPECT_EQ(At(TheExplosion()), ExplosionFor(activeAt_)) << "at the bullet";
  EXPECT_FALSE(game().IsPlaying());
  ASSERT_EQ(Tagged(tags::kBanner).size(), 1u);
  EXPECT_EQ(stage().GetObjectText(Tagged(tags::kBanner)[0]), GameOverText());
  // No mine scored, so the score stays at zero.
  EXPECT_EQ(Score(), "00000000");
}

TEST_F(Collisions, Row4TheShipSteeredIntoABulletEndsTheGame) {
  StartGameWithoutSubmarines();
  WatchCollisions();
  const ObjectId ship = game().ShipObject();
  // A still bullet in the ship's path; holding Right steers the ship into it.
  const ObjectId bullet = PlaceBullet(360, 42, false);
  keys_.Set(vk::kRight, true);
  ASSERT_TRUE(TickUntil([&] { return collisions_ > 0; }, 2000));
  EXPECT_EQ(activeTag_, "轮船");
  EXPECT_EQ(Obj(ship), nullptr);
  EXPECT_EQ(Obj(bullet), nullptr);
  EXPECT_EQ(At(TheExplosion()), ExplosionFor(activeAt_)) << "at the ship";
  EXPECT_FALSE(game().IsPlaying());
  EXPECT_EQ(stage().KeyboardBinding().id, 0) << "the step that lost its object unbinds";
}

TEST_F(Collisions, Row5ABulletMeetingAnEnteringSubmarineJustStops) {
  StartGameWithoutSubmarines();
  WatchCollisions();
  const ObjectId sub = PlaceSubmarine(1, "", 380, 150, 0);
  stage().SetTypeValue(sub, 1);  // placed inside, but still counted as entering
  const ObjectId bullet = PlaceBullet(400, 250);
  ASSERT_TRUE(TickUntil([&] { return collisions_ > 0; }, 5000));
  EXPECT_EQ(activeTag_, "敌人子弹");
  EXPECT_EQ(Obj(bullet), nullptr) << "the overlap stops it and it goes";
  ASSERT_NE(Obj(sub), nullptr);
  EXPECT_EQ(stage().GetTypeValue(sub), 1);
  EXPECT_EQ(TheExplosion(), 0);
  EXPECT_EQ(Score(), "00000000");
  EXPECT_TRUE(game().IsPlaying());
  // The bullet's advance is reported stopped exactly once.
  EXPECT_EQ(game().EventsOf(bullet, Event::kStopped).size(), 1u);
}

TEST_F(Collisions, ExplosionIsCentredOnTheTopLeftCorner) {
  const ObjectId o = stage().CreateObject(Tmpl(TemplateId::kBullet), 100, 100);
  game().SpawnExplosionAt(o);
  const ObjectId e = TheExplosion();
  ASSERT_NE(e, 0);
  // (100 - 31, trunc(100 - 31.5)) = (69, 68).
  EXPECT_EQ(At(e), std::make_pair(69, 68));
  EXPECT_EQ(stage().GetTypeValue(e), 2);
  // The explosion's type value is 2, and it takes no part in collisions.
  EXPECT_FALSE(Obj(e)->collideAllowed);
}

TEST_F(Collisions, CountersGrowAndNeverWrap) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"99999990", "100000000"}, {"", "00000010"}, {"abc", "00000010"}, {"00000090", "00000100"}};
  // Each case runs AddScore(10, 1) on a score counter set to the "before" text. Unreadable or
  // empty text counts as 0, and 99999990 grows to nine digits instead of wrapping.
  for (const auto& c : cases) {
    stage().SetObjectText(game().ScoreCounterObject(), c.before);
    game().AddScore(10, 1);
    EXPECT_EQ(Score(), c.after) << '"' << c.before << '"';
  }
  // The four calls each added one kill to the fresh kill counter.
  EXPECT_EQ(Kills(), "00000004");
}

}  // namespace
}  // namespace velkaro::testing_game
