// Enemy submarines: spawning, the entry rule and the leaving rule.
#include "game/core_commands.h"
#include "game/game.h"
#include "game/object_kinds.h"

namespace velkaro {

namespace {
constexpr int kLeftward = 270, kRightward = 90;
}  // namespace

void Game::SpawnEnemySubmarine() {
  // Without pictures there is nothing to send across; never index an empty list.
  if (state_.enemyPictures.empty()) return;
  const int W = stage_.Width();
  const int H = stage_.Height();
  const ObjectId s = stage_.CreateObject(TemplateOf(TemplateId::kSubmarine), 0, 0, true);
  stage_.SetTypeValue(s, kTypeEntering);
  random_.SeedRandom();
  // The draws come in this order: picture, fire position, depth, speed.
  const int r = random_.RandomInt(1, static_cast<int>(state_.enemyPictures.size()));
  stage_.SetObjectPicture(s, state_.enemyPictures[r - 1], kTopLeftTransparent);
  stage_.SetRotateFollow(s, false);
  stage_.SetTag(s, ToText(random_.RandomInt(64, W - 64)));
  // Odd members face left and cross leftwards; even ones are their mirrors.
  const bool leftward = r % 2 == 1;
  stage_.SetAngle(s, leftward ? kLeftward : kRightward);
  const int y = random_.RandomInt(64, H - 28);
  stage_.MoveObject(s, leftward ? W + 58 : -60, y, true);
  AdvanceParams advance;
  advance.step = 2;
  advance.interval = random_.RandomInt(5, 40);
  advance.distance = W + 128;
  stage_.AutoAdvance(s, advance);
}

void Game::OnObjectPositionChanged(ObjectId id, int left, int top) {
  ApplyEntryRule(id);
  ApplyFiringRule(id, left, top);
}

// A submarine has entered once its whole width is on the stage; the sign of
// its type value records it, once.
void Game::ApplyEntryRule(ObjectId id) {
  if (stage_.GetTypeValue(id) <= 0) return;
  const int angle = stage_.GetAngle(id);
  const int left = stage_.GetLeft(id);
  const bool inside = (angle == kRightward && left > 0) ||
                      (angle == kLeftward && left + stage_.GetWidth(id) < stage_.Width());
  // The sign flips (kTypeEntering becomes kTypeEntered).
  if (inside) stage_.SetTypeValue(id, -stage_.GetTypeValue(id));
}

// An entered submarine that has left the stage makes way for a new one, also
// after the game has ended.
void Game::OnObjectCrossedBoundary(ObjectId id) {
  if (stage_.GetTypeValue(id) >= 0) return;
  stage_.DestroyObjects({id});
  SpawnEnemySubmarine();
}

}  // namespace velkaro
