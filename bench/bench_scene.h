#pragma once
// Scenes the benchmarks share, built through the real game: the real
// templates and built-in pictures, objects made with CreateObject and moved
// with the advances the rules give them.

#include <memory>

#include "form/game_window.h"
#include "game/game.h"
#include "game/session.h"
#include "media/text/text_renderer.h"
#include "stage/stage.h"
#include "stage/time/clock.h"

namespace velkaro::bench {

// Allocations made so far by this process (counted by the bench's operator new).
long AllocationCount();

// A running game on a virtual clock: F2 pressed, then kept at the typical
// population of 10 submarines, 30 falling mines (beside the row of 5 at the
// top), 10 bullets and 3 playing explosions, with the captions, counters and
// ship. The game's own handlers react to every collision.
class TypicalGame {
 public:
  TypicalGame();
  // Brings the population back to the typical counts, adding what the rules
  // destroyed and removing the surplus they made; restarts a game that has ended.
  void KeepTypical();
  void Tick();
  Stage& GetStage() { return window_->GetStage(); }
  GameWindow& Window() { return *window_; }

  static constexpr int kSubmarines = 10, kMines = 30, kBullets = 10, kExplosions = 3;

 private:
  ObjectId AddMine();
  void AddBullet();
  unsigned Next() { return rng_ = rng_ * 1103515245u + 12345u; }

  ManualClock clock_{1000000};
  SilentSoundPlayer sound_;
  std::unique_ptr<Session> session_;
  GameWindow* window_ = nullptr;
  Game* game_ = nullptr;
  unsigned rng_ = 7;
};

// A stage with the real mine and submarine pictures and no rules: whatever
// leaves comes back on the opposite side and nothing is destroyed, so the
// counts stay put. `mines` mines fall one pixel at every tick over ten
// submarines crossing at the game's speeds.
class MineField : public StageEvents {
 public:
  explicit MineField(int mines);
  void Tick();
  Stage& GetStage() { return *stage_; }
  void OnObjectCrossedBoundary(ObjectId id) override;

 private:
  ManualClock clock_{1000000};
  SilentSoundPlayer sound_;
  std::unique_ptr<Templates> templates_;
  std::unique_ptr<Stage> stage_;
};

// The real text renderer, made once; ends the run with a message without fonts.
TextRenderer& SharedTextRenderer();

}  // namespace velkaro::bench
