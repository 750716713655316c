// The player's mines: Space drops one under the ship's centre.
#include <cmath>

#include "game/game.h"
#include "game/object_kinds.h"

namespace velkaro {

void Game::DropMine() {
  const Template& mine = TemplateOf(TemplateId::kMine);
  const ObjectId ship = state_.shipObject;
  const double left = stage_.GetLeft(ship);
  const double width = stage_.GetWidth(ship);
  const double w = TemplateWidth(mine);
  const double top = stage_.GetTop(ship);
  // Quirk: half the ship's width, not its height, is added to its top; with a
  // 64 x 32 ship that drops the mine at the hull's bottom all the same.
  const double y = top + stage_.GetWidth(ship) / 2.0;
  const double x = left + (width - w) / 2;
  const ObjectId m = stage_.CreateObject(mine, static_cast<int>(std::trunc(x)),
                                         static_cast<int>(std::trunc(y)), true, tags::kMine);
  stage_.TurnBy(m, 180);  // falls straight down, shown upside down
  AdvanceParams advance;
  advance.step = 1;
  advance.interval = 10;
  advance.stopOnCollision = true;
  advance.borderStopMode = kStopWhollyOutside;
  advance.destroyOnStop = true;
  stage_.AutoAdvance(m, advance);
}

}  // namespace velkaro
