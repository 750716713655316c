// A whole game played with keys only on a virtual clock: a mine sinks a
// submarine, and later an enemy bullet ends the game.
#include <gtest/gtest.h>

#include "game/core_commands.h"
#include "game_fixture.h"

namespace velkaro::testing_game {
namespace {

using FullGame = GameTest;

TEST_F(FullGame, AMineSinksASubmarineThenABulletEndsTheGame) {
  game().recordMoves = false;
  struct Hit {
    std::string active, other;
  };
  std::vector<Hit> hits;
  game().beforeCollided = [&](ObjectId a, ObjectId b) {
    hits.push_back({stage().GetTag(a), stage().GetTag(b)});
  };
  const auto kills = [&] { return stage().GetObjectText(game().KillCounterObject()); };
  const auto score = [&] { return stage().GetObjectText(game().ScoreCounterObject()); };

  Press(vk::kF2);
  ASSERT_TRUE(game().IsPlaying());

  // Sail a little to the right and keep dropping mines until one scores.
  keys_.Set(vk::kRight, true);
  TickFor(300);
  keys_.Set(vk::kRight, false);
  bool scored = false;
  for (int t = 0; t < 60000 && !scored && game().IsPlaying(); t += 5) {
    if (t % 100 == 0) Press(vk::kSpace);
    Tick();
    scored = kills() != "00000000";
  }
  ASSERT_TRUE(scored);
  ASSERT_TRUE(game().IsPlaying());
  EXPECT_EQ(score(), "00000010");
  EXPECT_EQ(kills(), "00000001");
  const auto sinking = std::find_if(hits.begin(), hits.end(), [](const Hit& h) {
    return h.active == tags::kMine || h.other == tags::kMine;
  });
  ASSERT_NE(sinking, hits.end());
  const std::string& victim = sinking->active == tags::kMine ? sinking->other : sinking->active;
  // A submarine's tag is its fire position, or empty once it has fired.
  EXPECT_TRUE(victim.empty() || ToNumber(victim) >= 64)
      << "the first kill is a submarine: " << victim;

  // Now wait, without mines, for a bullet to reach the ship.
  ASSERT_TRUE(TickUntil([&] { return !game().IsPlaying(); }, 120000));
  const Hit& last = hits.back();
  EXPECT_TRUE((last.active == tags::kEnemyBullet && last.other == tags::kShip) ||
              (last.active == tags::kShip && last.other == tags::kEnemyBullet));
  EXPECT_EQ(Obj(game().ShipObject()), nullptr);
  const auto banners = Tagged(tags::kBanner);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(stage().GetObjectText(banners[0]), GameOverText());
  EXPECT_GE(score(), std::string("00000010")) << "the score of the game stays";

  // The stage goes on; F2 starts the next game from zero.
  TickFor(1000);
  EXPECT_GE(Submarines().size(), 10u);
  Press(vk::kF2);
  EXPECT_TRUE(game().IsPlaying());
  EXPECT_EQ(score(), "00000000");
  EXPECT_EQ(game().GamesStarted(), 2);
}

}  // namespace
}  // namespace velkaro::testing_game
