// Enemy fire: every submarine releases one bullet once it is at or left of
// its fire position, while a game runs.
#include <climits>
#include <cmath>

#include "game/core_commands.h"
#include "game/game.h"
#include "game/object_kinds.h"

namespace velkaro {

namespace {
constexpr int kBulletCeiling = 46;  // a bullet stops level with the ship
}  // namespace

void Game::ApplyFiringRule(ObjectId id, int left, int top) {
  if (state_.isPlaying != 1) return;
  if (!(ToNumber(stage_.GetTag(id)) > 0.0000001)) return;
  if (stage_.GetTypeValue(id) >= 0) return;  // not entered yet
  // Tags are ours and small; clamp anyway so no text can overflow the int.
  const double position = std::trunc(AbsValue(ToNumber(stage_.GetTag(id))));
  const int e = position >= INT_MAX ? INT_MAX : static_cast<int>(position);
  if (e <= 0 || e < left) return;

  stage_.SetTag(id, "");  // emptied first, so a nested move cannot fire again
  LaunchEnemyBullet(left, top);
}

ObjectId Game::LaunchEnemyBullet(int left, int top) {
  const ObjectId b =
      stage_.CreateObject(TemplateOf(TemplateId::kBullet), left, top, true, tags::kEnemyBullet);
  stage_.SetTypeValue(b, kTypeEntered);
  AdvanceParams advance;
  advance.step = 1;
  advance.interval = 30;
  advance.distance = top - kBulletCeiling;
  advance.stopOnCollision = true;
  advance.destroyOnStop = true;
  stage_.AutoAdvance(b, advance);
  return b;
}

}  // namespace velkaro
