// Space held through 10,000 key repeats while a game runs: every repeat drops
// a mine, and the stage keeps up. Each mine falls out of the sea in its few
// seconds, the falling mines stay as few as the repeat rate allows, and once
// the key is let go the sea is soon clear of them.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "census.h"
#include "game/door.h"
#include "virtual_keyboard.h"

namespace velkaro::headless {
namespace {

constexpr int kRepeats = 10000;
// A mine falls from 56 to below 368 at 1 pixel per 10 ms after a 10 ms wait.
constexpr uint64_t kLongestFallMs = 3300;
constexpr size_t kMostMinesFalling = kLongestFallMs / VirtualKeyboard::kRepeatPeriodMs + 2;

struct GameRun {
  ManualClock clock{1'000'000};
  VirtualKeyboard keys;
  SilentSoundPlayer sound;
  std::unique_ptr<GameDoor> game;
  uint64_t t = 0;

  void Start(std::string& error) { game = OpenGame(clock, sound, error); }
  // One tick: the due key events, then the stage's tick. Returns the Space
  // events delivered while a game ran.
  int Tick() {
    int spaces = 0;
    for (int key : keys.TakeDueEvents(t)) {
      if (key == vk::kSpace && game->View().IsPlaying()) ++spaces;
      game->KeyDown(key, 0);
    }
    game->RunDueTicks(keys.Held());
    t += kTickMs;
    clock.Advance(kTickMs);
    return spaces;
  }
};

// Falling mines by id, with the time each was first seen.
void TrackMines(const GameView& view, uint64_t now, std::map<ObjectId, uint64_t>& falling,
                uint64_t& longestFall, size_t& mostFalling) {
  std::map<ObjectId, uint64_t> still;
  for (const SeenObject& o : view.Objects()) {
    if (o.kind != SeenKind::kDroppedMine) continue;
    const ObjectId id = o.id;
    auto seen = falling.find(id);
    still[id] = seen == falling.end() ? now : seen->second;
    longestFall = std::max(longestFall, now - still[id]);
  }
  mostFalling = std::max(mostFalling, still.size());
  falling.swap(still);
}

TEST(SpaceHeld, TenThousandRepeatsWhilePlayingKeepTheStageBounded) {
  GameRun run;
  std::string error;
  run.Start(error);
  ASSERT_TRUE(run.game) << error;
  std::map<ObjectId, uint64_t> falling;
  uint64_t longestFall = 0, lastSpace = 0;
  size_t mostFalling = 0, mostObjects = 0;
  int spaces = 0;
  // Hold Space through every game; after a game over let go, F2, hold again.
  while (spaces < kRepeats) {
    if (!run.game->View().IsPlaying()) {
      run.keys.Up(vk::kSpace);
      run.keys.Down(vk::kF2, run.t);
      run.Tick();
      run.keys.Up(vk::kF2);
      ASSERT_TRUE(run.game->View().IsPlaying());
      run.keys.Down(vk::kSpace, run.t);
    }
    const int delivered = run.Tick();
    if (delivered) lastSpace = run.t;
    spaces += delivered;
    TrackMines(run.game->View(), run.t, falling, longestFall, mostFalling);
    mostObjects = std::max(mostObjects, TakeCensus(run.game->View().Objects()).objects);
  }
  run.keys.Up(vk::kSpace);
  while (run.t < lastSpace + kLongestFallMs + 200) {
    run.Tick();
    TrackMines(run.game->View(), run.t, falling, longestFall, mostFalling);
  }
  EXPECT_TRUE(falling.empty()) << falling.size() << " mines still in the sea";
  EXPECT_LE(longestFall, kLongestFallMs);
  EXPECT_LE(mostFalling, kMostMinesFalling);
  EXPECT_GE(mostFalling, kMostMinesFalling - 12);  // the column of mines really was there
  // Mines, the ship, counters, banner and mine row, and the submarines with their
  // bullets and explosions, which the mines' kills add to.
  EXPECT_LE(mostObjects, kMostMinesFalling + 300);
  RecordProperty("games", run.game->View().GamesStarted());
  RecordProperty("most_falling_mines", static_cast<int>(mostFalling));
}

}  // namespace
}  // namespace velkaro::headless
