#pragma once
// What a player sees of the game, read-only: the counters, whether a game
// runs, and each object's kind and place. The headless runner's record and
// built-in player, the benchmarks and the scenario tests read the game
// through it; nothing here can change the game.

#include <cstdint>
#include <string>
#include <vector>

#include "stage/object_id.h"

namespace velkaro {

// The kinds the rules tell apart (see object_kinds.h).
enum class SeenKind { kShip, kSubmarine, kDroppedMine, kEnemyBullet, kExplosion, kBanner, kOther };

struct SeenObject {
  ObjectId id = 0;
  SeenKind kind = SeenKind::kOther;
  double x = 0, y = 0;   // the top-left corner
  bool entered = false;  // a submarine whose whole width is on the stage
};

class GameView {
 public:
  virtual ~GameView() = default;
  virtual bool IsPlaying() const = 0;
  virtual int GamesStarted() const = 0;
  // The counters as drawn: eight digits each.
  virtual std::string ScoreText() const = 0;
  virtual std::string KillsText() const = 0;
  // Every object in drawing order; the counters, the row of mines along
  // the top and the other decorations are kOther.
  virtual std::vector<SeenObject> Objects() const = 0;
  // The highest id given so far (ids are never reused).
  virtual ObjectId LastId() const = 0;
};

}  // namespace velkaro
