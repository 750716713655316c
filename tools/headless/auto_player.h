#pragma once
// A built-in player. It looks at the game only as a person looks at the
// screen (where things are and what they are) and acts only through keys.

#include <cstdint>
#include <map>
#include <vector>

#include "game/door.h"
#include "virtual_keyboard.h"

namespace velkaro::headless {

struct KeyAction {
  bool down = true;
  int key = 0;
};

class AutoPlayer {
 public:
  std::vector<KeyAction> Decide(const GameView& view, uint64_t now, const VirtualKeyboard& keys);

 private:
  struct Track {
    double x = 0;
    uint64_t seenAt = 0;
    double speed = 0;  // pixels per ms, signed
  };
  void Observe(const std::vector<SeenObject>& objects, uint64_t now);
  int ChooseDirection(const std::vector<SeenObject>& objects, const SeenObject& ship,
                      bool& fire) const;
  bool BulletThreat(const std::vector<SeenObject>& objects, const SeenObject& ship,
                    int& away) const;
  void Steer(int direction, const VirtualKeyboard& keys, std::vector<KeyAction>& out);
  void Tap(int key, uint64_t now, uint64_t& last, uint64_t spacing, std::vector<KeyAction>& out);

  std::map<ObjectId, Track> tracks_;
  std::vector<int> releaseNext_;
  uint64_t lastF2_ = 0, lastSpace_ = 0;
};

}  // namespace velkaro::headless
