// The start screen, F2 and the end of a game, driven like the real program.
#include <gtest/gtest.h>

#include <cmath>

#include "form/builtin_assets.h"
#include "game/score.h"
#include "game_fixture.h"

namespace velkaro::testing_game {
namespace {

// One row per start-screen object, in the stage's id order: position, tag, type value and text.
struct Expected {
  ObjectId id;
  int left, top;
  const char* tag;
  int type;
  const char* text;
};

using GameStart = GameTest;

// The banner's left edge is centred and truncated: trunc((kW − width) / 2).
TEST_F(GameStart, StartScreenLaysOutTheField) {
  const int bannerLeft =
      static_cast<int>(std::trunc((kW - TemplateWidth(Tmpl(TemplateId::kBanner))) / 2.0));
  // Ids 1 to 11 follow creation order. The mine row has five objects at top 0, spaced 15 apart
  // from 259 to 319, and each has type −1.
  const Expected expected[] = {
      {1, 2, 6, "", 0, "得分："},
      {2, 2, 28, "", 0, "消灭："},
      {3, 48, 6, "", 0, "00000000"},
      {4, 48, 28, "", 0, "00000000"},
      {5, 267, 24, "轮船", 0, ""},
      {6, 259, 0, "水雷", -1, ""},
      {7, 274, 0, "水雷", -1, ""},
      {8, 289, 0, "水雷", -1, ""},
      {9, 304, 0, "水雷", -1, ""},
      {10, 319, 0, "水雷", -1, ""},
      {11, bannerLeft, 167, "开始文字", 0, "按下F2键开始游戏"},
  };
  // The stage holds exactly these eleven objects, and Ids() lists them in the same order as the
  // table.
  ASSERT_EQ(stage().Ids().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(stage().Ids()[i], e.id);
    EXPECT_EQ(stage().GetLeft(e.id), e.left);
    EXPECT_EQ(stage().GetTop(e.id), e.top);
    EXPECT_EQ(stage().GetTag(e.id), e.tag);
    EXPECT_EQ(stage().GetTypeValue(e.id), e.type);
    EXPECT_EQ(stage().GetObjectText(e.id), e.text);
    EXPECT_TRUE(Obj(e.id)->visible);
  }
  EXPECT_GT(bannerLeft, 0);
  // The banner object keeps the width of its template's rendered text.
  EXPECT_EQ(stage().GetWidth(11), TemplateWidth(Tmpl(TemplateId::kBanner)));

  const GameState& s = game().State();
  EXPECT_EQ(s.isPlaying, 0);
  // The game state refers to the ship and the two counters by their start-screen ids 5, 3 and 4.
  EXPECT_EQ(s.shipObject, 5);
  EXPECT_EQ(s.scoreCounterObject, 3);
  EXPECT_EQ(s.killCounterObject, 4);
  EXPECT_EQ(s.initialEnemyCount, 10);
  // Eight submarine pictures are kept, one per member. Index member − 1 holds the bytes of
  // assets::Submarine(member).
  ASSERT_EQ(s.enemyPictures.size(), 8u);
  for (int member = 1; member <= 8; ++member) {
    const auto bytes = assets::Submarine(member);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), s.enemyPictures[member - 1].begin(),
                           s.enemyPictures[member - 1].end()))
        << "member " << member;
  }
  EXPECT_EQ(game().GamesStarted(), 0);
}

// Before F2 the keyboard binding is 0, so held arrows, Space and Left presses change nothing, and
// no submarine or dropped mine appears.
TEST_F(GameStart, NothingMovesBeforeF2) {
  const auto before = stage().Ids();
  keys_.Set(vk::kLeft, true);
  Press(vk::kSpace);
  Press(vk::kLeft);
  TickFor(1000);
  EXPECT_EQ(stage().Ids(), before);
  EXPECT_EQ(stage().GetLeft(game().ShipObject()), 267);
  EXPECT_TRUE(Submarines().empty());
  EXPECT_TRUE(DroppedMines().empty());
  EXPECT_EQ(stage().KeyboardBinding().id, 0);
}

// F2 destroys every start-screen object and builds the field again. Every new id is above the last
// id before the press.
TEST_F(GameStart, F2RebuildsTheFieldWithNewIds) {
  const ObjectId lastBefore = stage().LastId();
  const auto before = stage().Ids();
  Press(vk::kF2);
  const GameState& s = game().State();
  EXPECT_EQ(s.isPlaying, 1);
  EXPECT_EQ(game().GamesStarted(), 1);
  for (ObjectId old : before) EXPECT_EQ(Obj(old), nullptr) << old;
  for (ObjectId id : stage().Ids()) EXPECT_GT(id, lastBefore);
  EXPECT_TRUE(Tagged(tags::kBanner).empty());
  EXPECT_EQ(stage().GetObjectText(s.scoreCounterObject), "00000000");
  EXPECT_EQ(stage().GetObjectText(s.killCounterObject), "00000000");
  EXPECT_EQ(stage().GetLeft(s.shipObject), 267);
  EXPECT_EQ(stage().GetTop(s.shipObject), 24);
  // A new game has the five-mine row and ten submarines, but no banner.
  EXPECT_EQ(Tagged(tags::kMine).size(), 5u);
  EXPECT_EQ(Submarines().size(), 10u);

  const KeyboardControl& k = stage().KeyboardBinding();
  EXPECT_EQ(k.id, s.shipObject);
  EXPECT_EQ(k.moveStep, 5);
  EXPECT_EQ(k.moveInterval, 10);
  EXPECT_FALSE(k.blockOnOverlap);
  EXPECT_EQ(k.animateOnMove, 0);
  // Only left and right are bound, as 37 and 39. Up, down and both turns are 0.
  EXPECT_EQ((std::array{k.keyUp, k.keyDown, k.keyLeft, k.keyRight, k.keyTurnLeft, k.keyTurnRight}),
            (std::array{0, 0, 37, 39, 0, 0}));
}

// A second F2 and a Shift+F2 during play create no object, allocate no id and start no game.
TEST_F(GameStart, F2WhilePlayingDoesNothing) {
  Press(vk::kF2);
  TickFor(100);
  const auto ids = stage().Ids();
  const ObjectId last = stage().LastId();
  Press(vk::kF2);
  keys_.Set(vk::kShift, true);
  // Shift+F2 is delivered straight to the stage with the Shift modifier and is still ignored.
  stage().KeyDown(vk::kF2, vk::kModShift);
  EXPECT_EQ(stage().Ids(), ids);
  EXPECT_EQ(stage().LastId(), last);
  EXPECT_EQ(game().GamesStarted(), 1);
}

TEST_F(GameStart, EndGameShowsTheCentredGameOverBannerAndKeepsTheScore) {
  Press(vk::kF2);
  ClearSubmarines();
  // A score of 10 and one kill appear in the counters as eight zero-padded digits: 00000010 and
  // 00000001.
  game().AddScore(10, 1);
  const ObjectId ship = game().ShipObject();
  game().EndGame();

  EXPECT_EQ(game().State().isPlaying, 0);
  EXPECT_EQ(Obj(ship), nullptr);
  // The banner template now carries the game-over text. It renders wider than the start prompt in
  // the same font.
  EXPECT_EQ(Tmpl(TemplateId::kBanner).text, GameOverText());
  const int width = TemplateWidth(Tmpl(TemplateId::kBanner));
  EXPECT_GT(width,
            text_->Render("按下F2键开始游戏", Tmpl(TemplateId::kBanner).font, 0xFF0000)->width);
  const auto banners = Tagged(tags::kBanner);
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(stage().GetObjectText(banners[0]), GameOverText());
  EXPECT_EQ(stage().GetWidth(banners[0]), width);
  // The game-over banner is centred with the same truncating formula as the start banner, at top
  // 167.
  EXPECT_EQ(stage().GetLeft(banners[0]), static_cast<int>(std::trunc((kW - width) / 2.0)));
  EXPECT_EQ(stage().GetTop(banners[0]), 167);
  EXPECT_EQ(stage().GetObjectText(game().ScoreCounterObject()), "00000010");
  EXPECT_EQ(stage().GetObjectText(game().KillCounterObject()), "00000001");

  // The next game starts from zero and clears the banner.
  Press(vk::kF2);
  // Starting again resets the counters and creates a new ship id at the start position.
  EXPECT_EQ(game().GamesStarted(), 2);
  EXPECT_TRUE(Tagged(tags::kBanner).empty());
  EXPECT_EQ(stage().GetObjectText(game().ScoreCounterObject()), "00000000");
  EXPECT_NE(game().ShipObject(), ship);
  EXPECT_EQ(stage().GetLeft(game().ShipObject()), 267);
}

// An explosion has type 2. Its creation plays the explosion template's sound once.
TEST_F(GameStart, ExplosionPlaysFifteenFramesAndGoesAfterOneAndAHalfSeconds) {
  game().SpawnExplosionAt(game().ShipObject());
  const ObjectId e = stage().LastId();
  ASSERT_EQ(stage().GetTag(e), tags::kExplosion);
  EXPECT_EQ(stage().GetTypeValue(e), 2);
  ASSERT_EQ(sound_.played.size(), 1u) << "the explosion's sound starts at its creation";
  EXPECT_EQ(sound_.played[0], Tmpl(TemplateId::kExplosion).createSound);

  // The first tick starts the frame clock. Timing is measured from here, not from the spawn.
  Tick();
  const uint64_t firstTick = clock_.NowMs();
  std::vector<int> frames{Obj(e)->frame};
  while (Obj(e) != nullptr && clock_.NowMs() < firstTick + 2000) {
    if (Obj(e)->frame != frames.back()) frames.push_back(Obj(e)->frame);
    Tick();
  }
  ASSERT_EQ(Obj(e), nullptr);
  // Fifteen frames, 0 to 14, are shown over 1500 ms, which is 100 ms each. The object is gone
  // exactly 1500 ms after the first tick.
  EXPECT_EQ(clock_.NowMs(), firstTick + 1500);
  std::vector<int> expected;
  for (int i = 0; i < 15; ++i) expected.push_back(i);
  EXPECT_EQ(frames, expected);

  const auto done = game().EventsOf(e, Event::kAnimationDone);
  const auto destroyed = game().EventsOf(e, Event::kWillDestroy);
  ASSERT_EQ(done.size(), 1u);
  ASSERT_EQ(destroyed.size(), 1u);
  const auto pos = [&](Event::Kind kind) {
    return std::find_if(game().events.begin(), game().events.end(),
                        [&](const Event& ev) { return ev.id == e && ev.kind == kind; });
  };
  // The animation-done event comes before the destroy notice in the event log.
  EXPECT_LT(pos(Event::kAnimationDone), pos(Event::kWillDestroy));
}

}  // namespace
}  // namespace velkaro::testing_game
