#pragma once
// The game rules: a set of handlers of the stage's events and small routines
// over the global state and the stage's objects. The game binds itself to the
// stage's events for as long as it lives.

#include <string>

#include "form/templates.h"
#include "game/game_state.h"
#include "game/random.h"
#include "stage/stage.h"
#include "stage/stage_events.h"
#include "stage/time/clock.h"

namespace velkaro {

// The text that ends a game; the publisher's address follows it.
std::string GameOverText();

class Game : public StageEvents {
 public:
  Game(Stage& stage, Templates& templates, const Clock& clock);
  ~Game() override;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Start and end of a game.
  void OnWindowReady();
  void ResetPlayField();
  void OnStageKeyDown(int keyCode, int modifiers) override;
  void EndGame();
  void CentreBanner();

  // Enemy submarines and their fire.
  void SpawnEnemySubmarine();
  void OnObjectPositionChanged(ObjectId id, int left, int top) override;
  void OnObjectCrossedBoundary(ObjectId id) override;
  // A bullet at (left, top), rising to the ship's band; its id.
  ObjectId LaunchEnemyBullet(int left, int top);

  // Collisions, explosions and score.
  void OnObjectCollided(ObjectId active, int leftBefore, int topBefore, ObjectId other) override;
  void AddScore(int points, int kills);
  void SpawnExplosionAt(ObjectId id);

  // Read-only views for tools and tests (the tests replay the draws of the
  // random generator from a copy of Random()).
  const GameState& State() const { return state_; }
  bool IsPlaying() const { return state_.isPlaying == 1; }
  ObjectId ShipObject() const { return state_.shipObject; }
  ObjectId ScoreCounterObject() const { return state_.scoreCounterObject; }
  ObjectId KillCounterObject() const { return state_.killCounterObject; }
  int GamesStarted() const { return gamesStarted_; }
  const RandomGenerator& Random() const { return random_; }

 private:
  void StartGame();
  void DropMine();
  void ApplyEntryRule(ObjectId id);
  void ApplyFiringRule(ObjectId id, int left, int top);
  void SpawnReplacementSubmarines();
  void AddToCounter(ObjectId counter, int amount);
  Template& TemplateOf(TemplateId id) { return templates_[id]; }

  Stage& stage_;
  Templates& templates_;
  RandomGenerator random_;
  GameState state_;
  int gamesStarted_ = 0;
};

}  // namespace velkaro
