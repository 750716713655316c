// What happens when two objects touch: mines score, a bullet ends the game.
#include <cmath>
#include <string>

#include "game/core_commands.h"
#include "game/game.h"
#include "game/object_kinds.h"
#include "game/score.h"

namespace velkaro {

namespace {
bool IsDeadly(const std::string& tag) {
  return tag == tags::kEnemyBullet || tag == tags::kExplosion;
}
}  // namespace

void Game::OnObjectCollided(ObjectId active, int /*leftBefore*/, int /*topBefore*/,
                            ObjectId other) {
  const std::string a = stage_.GetTag(active);
  const std::string b = stage_.GetTag(other);
  if (a == tags::kMine || b == tags::kMine) {
    // The explosion goes where the mine was, whichever of the two moved.
    AddScore(10, 1);
    SpawnExplosionAt(a == tags::kMine ? active : other);
    stage_.DestroyObjects({active, other});
    SpawnReplacementSubmarines();
  } else if ((b == tags::kShip && IsDeadly(a)) || (a == tags::kShip && IsDeadly(b))) {
    SpawnExplosionAt(active);
    stage_.DestroyObjects({active, other});
    EndGame();
  }
}

// One new submarine, or two with probability 1/8, after a fresh seed.
void Game::SpawnReplacementSubmarines() {
  random_.SeedRandom();
  const int r = random_.RandomInt(1, 4);
  if (RealModulo(r, 4) != 0) {
    SpawnEnemySubmarine();
    return;
  }
  const int n = random_.RandomInt(1, 2);
  for (int i = 0; i < n; ++i) SpawnEnemySubmarine();
}

void Game::AddScore(int points, int kills) {
  AddToCounter(state_.scoreCounterObject, points);
  AddToCounter(state_.killCounterObject, kills);
}

void Game::AddToCounter(ObjectId counter, int amount) {
  const double sum = ToNumber(stage_.GetObjectText(counter)) + amount;
  stage_.SetObjectText(counter, FormatCounter(sum));
}

// The explosion is centred on the object's top-left corner.
void Game::SpawnExplosionAt(ObjectId id) {
  const Template& explosion = TemplateOf(TemplateId::kExplosion);
  const double x = stage_.GetLeft(id) - TemplateWidth(explosion) / 2.0;
  const double y = stage_.GetTop(id) - TemplateHeight(explosion) / 2.0;
  const ObjectId e = stage_.CreateObject(explosion, static_cast<int>(std::trunc(x)),
                                         static_cast<int>(std::trunc(y)), true, tags::kExplosion);
  stage_.SetTypeValue(e, kTypeExplosion);
}

}  // namespace velkaro
