// Start and end of a game: the start screen, F2, the game over.
#include <cmath>

#include "form/builtin_assets.h"
#include "game/game.h"
#include "game/object_kinds.h"
#include "stage/key_codes.h"

namespace velkaro {

namespace {
constexpr int kSubmarinePictures = 8;
constexpr int kShipLeft = 267, kShipTop = 24;
constexpr int kMineRowLength = 5;
}  // namespace

void Game::OnWindowReady() {
  // Cleared first so that a repeated call does not append a second set of eight.
  state_.enemyPictures.clear();
  for (int member = 1; member <= kSubmarinePictures; ++member) {
    const auto bytes = assets::Submarine(member);
    state_.enemyPictures.emplace_back(bytes.begin(), bytes.end());
  }
  state_.initialEnemyCount = 10;
  // The field is laid out before the banner goes on it, giving the start screen.
  ResetPlayField();
  CentreBanner();
}

void Game::ResetPlayField() {
  stage_.DestroyAllObjects();
  for (TemplateId id :
       {TemplateId::kScoreCaption, TemplateId::kKillCaption, TemplateId::kScoreCounter}) {
    const Template& t = TemplateOf(id);
    // Each pass overwrites scoreCounterObject, so after the loop it holds the kScoreCounter
    // object's id and the two captions' ids are not kept.
    state_.scoreCounterObject = stage_.CreateObject(t, t.formLeft, t.formTop, true);
  }
  const Template& kills = TemplateOf(TemplateId::kKillCounter);
  state_.killCounterObject = stage_.CreateObject(kills, kills.formLeft, kills.formTop, true);
  state_.shipObject =
      stage_.CreateObject(TemplateOf(TemplateId::kShip), kShipLeft, kShipTop, true, tags::kShip);

  // A row of mines along the top edge, from half a mine left of the ship.
  const Template& mine = TemplateOf(TemplateId::kMine);
  const double w = TemplateWidth(mine);
  for (int i = 1; i <= kMineRowLength; ++i) {
    const ObjectId m = stage_.CreateObject(mine, 0, 0, false, tags::kMine);
    // For example, with the ship at 267 and a mine 20 wide, the five mines start at 257, 277, 297,
    // 317 and 337.
    const double x = stage_.GetLeft(state_.shipObject) - w / 2 + (i - 1) * w;
    stage_.MoveObject(m, static_cast<int>(std::trunc(x)), 0);
    // kTypeEntered keeps IsDroppedMine false for this row.
    stage_.SetTypeValue(m, kTypeEntered);
    stage_.SetVisible(m, true);
  }
}

void Game::OnStageKeyDown(int keyCode, int /*modifiers*/) {
  // Separate checks: F2 starts a game only while none runs, and Space drops a mine only while one
  // does.
  if (keyCode == vk::kF2 && state_.isPlaying == 0) StartGame();
  if (keyCode == vk::kSpace && state_.isPlaying == 1) DropMine();
}

void Game::StartGame() {
  ResetPlayField();
  // Set before the submarines spawn, so rules run during spawning see a running game.
  state_.isPlaying = 1;
  ++gamesStarted_;
  KeyboardControl binding;
  binding.id = state_.shipObject;
  binding.moveStep = 5;
  binding.keyLeft = vk::kLeft;
  binding.keyRight = vk::kRight;
  stage_.SetKeyboardControl(binding);
  const int count = state_.initialEnemyCount;  // read once
  for (int i = 0; i < count; ++i) SpawnEnemySubmarine();
}

void Game::EndGame() {
  state_.isPlaying = 0;
  // Only the ship goes; submarines and bullets stay on the stage.
  stage_.DestroyObjects({state_.shipObject});
  // The banner template keeps the game-over text for the rest of the run.
  TemplateOf(TemplateId::kBanner).SetText(GameOverText(), templates_.Text());
  CentreBanner();
}

void Game::CentreBanner() {
  const Template& banner = TemplateOf(TemplateId::kBanner);
  // For example, a stage 598 wide and a banner 300 wide give x = 149.
  const double x = (stage_.Width() - TemplateWidth(banner)) / 2.0;
  stage_.CreateObject(banner, static_cast<int>(std::trunc(x)), banner.formTop, true, tags::kBanner);
}

}  // namespace velkaro
