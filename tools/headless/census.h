#pragma once
// What is on the stage, told apart the way the rules tell objects apart.

#include <cstddef>
#include <vector>

#include "game/door.h"

namespace velkaro::headless {

struct Census {
  size_t objects = 0, submarines = 0, mines = 0, bullets = 0, explosions = 0;
  bool banner = false;
  ObjectId ship = 0;
};

Census TakeCensus(const std::vector<SeenObject>& objects);

}  // namespace velkaro::headless
