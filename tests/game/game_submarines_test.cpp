// Enemy submarines: how they are spawned, when they count as entered, and
// what happens when they leave.
#include <gtest/gtest.h>

#include <map>

#include "form/branding.h"
#include "game/core_commands.h"
#include "game_fixture.h"

namespace velkaro::testing_game {
namespace {

using EnemySubmarines = GameTest;

// The four random draws made for one spawn.
struct Spawn {
  int member, firePosition, y, interval;
};

// The draws of one spawn, in their order: picture, fire position, depth, speed.
Spawn ExpectedSpawn(RandomGenerator& random) {
  // The generator is reseeded before every spawn, so each spawn's four draws follow a fresh
  // SeedRandom.
  random.SeedRandom();
  Spawn s;
  s.member = random.RandomInt(1, 8);
  // The fire position runs from 64 to 598 − 64 = 534. The depth y runs from 64 to 368 − 28 = 340.
  s.firePosition = random.RandomInt(64, 598 - 64);
  s.y = random.RandomInt(64, 368 - 28);
  s.interval = random.RandomInt(5, 40);
  return s;
}

TEST_F(EnemySubmarines, F2SpawnsTenWithDrawsInTheirOrder) {
  // The copy replays the game's generator draw for draw. After ten spawns the two states must be
  // equal.
  RandomGenerator replica = game().Random();
  Press(vk::kF2);
  const auto subs = Submarines();
  ASSERT_EQ(subs.size(), 10u);
  int leftMovers = 0;
  for (ObjectId id : subs) {
    SCOPED_TRACE(id);
    const Spawn e = ExpectedSpawn(replica);
    // An odd member moves left: it faces 270 and starts at 656. An even member faces 90 and starts
    // at −60.
    const bool leftward = e.member % 2 == 1;
    leftMovers += leftward;
    EXPECT_EQ(stage().GetTypeValue(id), 1);
    EXPECT_EQ(stage().GetTag(id), ToText(e.firePosition));
    EXPECT_EQ(stage().GetAngle(id), leftward ? 270 : 90);
    EXPECT_EQ(stage().GetLeft(id), leftward ? 656 : -60);
    EXPECT_EQ(stage().GetTop(id), e.y);
    EXPECT_EQ(stage().GetWidth(id), 64);
    EXPECT_FALSE(Obj(id)->look.rotateFollow);
    EXPECT_EQ(Obj(id)->advanceState, AdvanceState::kActive);
    EXPECT_EQ(Obj(id)->advanceParams.step, 2);
    EXPECT_EQ(Obj(id)->advanceParams.interval, e.interval);
    // Submarines move 2 pixels per interval over a distance of kW + 128. They ignore collisions
    // and are never stopped or destroyed by their own advance.
    EXPECT_EQ(Obj(id)->advanceParams.distance, kW + 128);
    EXPECT_FALSE(Obj(id)->advanceParams.stopOnCollision);
    EXPECT_EQ(Obj(id)->advanceParams.borderStopMode, 0);
    EXPECT_FALSE(Obj(id)->advanceParams.destroyOnStop);
  }
  // This clock gives both kinds, so both start places are seen.
  EXPECT_GT(leftMovers, 0);
  EXPECT_LT(leftMovers, 10);
  EXPECT_EQ(replica.State(), game().Random().State());
}

// The type value is 1 while entering. It becomes −1 on the move that reaches 532 (leftward) or 2
// (rightward), and stays −1 after that.
TEST_F(EnemySubmarines, TypeValueTurnsNegativeExactlyOnEntry) {
  Press(vk::kF2);
  const auto subs = Submarines();
  std::map<ObjectId, int> spawnTop, angle;
  for (ObjectId id : subs) {
    spawnTop[id] = stage().GetTop(id);
    angle[id] = stage().GetAngle(id);
  }
  std::map<ObjectId, std::vector<std::pair<int, int>>> seen;  // left, type after the handler
  std::map<ObjectId, int> firstTop;
  game().afterMove = [&](ObjectId id, int left, int top) {
    if (!spawnTop.count(id)) return;
    if (!firstTop.count(id)) firstTop[id] = top;
    seen[id].push_back({left, stage().GetTypeValue(id)});
  };
  TickFor(4000);
  for (ObjectId id : subs) {
    SCOPED_TRACE(id);
    const auto& moves = seen[id];
    ASSERT_FALSE(moves.empty());
    const auto entered =
        std::find_if(moves.begin(), moves.end(), [](const auto& m) { return m.second < 0; });
    // Intervals reach at most 40 ms, so every submarine completes its entry within the four
    // seconds.
    ASSERT_NE(entered, moves.end()) << "every submarine enters within four seconds";
    const bool leftward = angle[id] == 270;
    EXPECT_EQ(entered->first, leftward ? 532 : 2);
    for (auto it = moves.begin(); it != entered; ++it) EXPECT_EQ(it->second, 1);
    for (auto it = entered; it != moves.end(); ++it) EXPECT_EQ(it->second, -1);
    // A right-mover's first step reports its top one pixel higher.
    EXPECT_EQ(firstTop[id], spawnTop[id] - (leftward ? 0 : 1));
  }
}

// A submarine leaving after entry (type < 0) is destroyed and replaced by exactly one new one. A
// submarine still entering (type > 0) is left as it is.
TEST_F(EnemySubmarines, LeavingOnesAreReplacedOneForOneAndTheCountNeverFalls) {
  Press(vk::kF2);
  game().recordMoves = false;
  int replaced = 0, ignored = 0;
  // The handler nests: a new left-mover's spawn move raises 越出边界 again.
  struct Before {
    size_t count;
    ObjectId last;
    int type;
  };
  // The handlers nest, so the before-state is kept on a stack and each afterCrossed pops its own
  // entry.
  std::vector<Before> stack;
  game().beforeCrossed = [&](ObjectId id) {
    stack.push_back({Submarines().size(), stage().LastId(), stage().GetTypeValue(id)});
  };
  game().afterCrossed = [&](ObjectId id) {
    const Before before = stack.back();
    stack.pop_back();
    if (before.type < 0) {
      ++replaced;
      EXPECT_EQ(Obj(id), nullptr);
      EXPECT_EQ(Submarines().size(), before.count);
      EXPECT_EQ(stage().LastId(), before.last + 1) << "exactly one new submarine";
    } else if (before.type > 0) {
      ++ignored;
      EXPECT_NE(Obj(id), nullptr) << "one still entering is left alone";
      EXPECT_EQ(stage().GetTypeValue(id), 1);
    }
  };
  // Six thousand ticks of 5 ms cover 30 seconds. The count is checked after every tick.
  for (int t = 0; t < 30000; t += 5) {
    Tick();
    ASSERT_GE(Submarines().size(), 10u) << "at " << t << " ms";
  }
  EXPECT_GT(replaced, 5);
  EXPECT_GT(ignored, 0) << "left-movers are outside until their first pixel arrives";
}

// After EndGame, entered submarines still cross and are replaced, and the total stays at ten.
TEST_F(EnemySubmarines, AfterTheGameTheyGoOnCrossingAndBeingReplaced) {
  Press(vk::kF2);
  game().EndGame();
  game().recordMoves = false;
  int replaced = 0;
  game().beforeCrossed = [&](ObjectId id) { replaced += stage().GetTypeValue(id) < 0; };
  TickFor(30000);
  EXPECT_GT(replaced, 0);
  EXPECT_EQ(Submarines().size(), 10u);
  EXPECT_TRUE(Tagged(tags::kEnemyBullet).empty()) << "no fire once the game is over";
}

}  // namespace
}  // namespace velkaro::testing_game

namespace velkaro::testing_game {
namespace {

// Before the window is ready there are no pictures: spawning makes nothing
// rather than reading past an empty list.
TEST(SubmarinesWithoutPictures, SpawnMakesNothing) {
  std::string error;
  auto text = CreateFontTextRenderer(error);
  ASSERT_NE(text, nullptr) << error;
  Templates templates(*text);
  ManualClock clock;
  SilentSoundPlayer sound;
  Stage stage(kClientWidth, kClientHeight, clock, sound, *text);
  Game game(stage, templates, clock);
  // LastId 0 shows that no id was even allocated.
  game.SpawnEnemySubmarine();
  EXPECT_EQ(stage.ObjectCount(), 0u);
  EXPECT_EQ(stage.LastId(), 0);
}

}  // namespace
}  // namespace velkaro::testing_game
