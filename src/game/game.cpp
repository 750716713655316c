/*
 * Builds the game-over text and ties the game to the stage: construction registers it as the
 * stage's event handler, destruction unregisters it.
 */
#include "game/game.h"

#include "form/branding.h"

namespace velkaro {

std::string GameOverText() {
  return std::string("游戏结束，按下F2键开始游戏-更多游戏请访问") + kPublisherAddress;
}

Game::Game(Stage& stage, Templates& templates, const Clock& clock)
    : stage_(stage), templates_(templates), random_(clock) {
  stage_.SetEvents(this);
}

Game::~Game() {
  // Cleared so the stage keeps no handler pointing at a destroyed game.
  stage_.SetEvents(nullptr);
}

}  // namespace velkaro
