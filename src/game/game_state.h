#pragma once
// The game's global state: everything the rules keep outside the stage. The
// score and the kills live only as the texts of the two counter objects.

#include <cstdint>
#include <vector>

#include "stage/stage_events.h"

namespace velkaro {

struct GameState {
  // The eight submarine pictures, members 1 to 8; odd members face left.
  std::vector<std::vector<uint8_t>> enemyPictures;
  int isPlaying = 0;  // 1 while a game runs
  ObjectId shipObject = 0;
  int initialEnemyCount = 0;
  ObjectId scoreCounterObject = 0;
  ObjectId killCounterObject = 0;
};

}  // namespace velkaro
