#pragma once
// The sound sink the game is given at its start, before SDL and the sound
// device are up (the fonts are checked first, so that nothing opens when
// they are missing): silent until the device's player is plugged in.

#include <memory>
#include <utility>

#include "game/door.h"

namespace velkaro::platform {

class SoundSocket : public SoundPlayer {
 public:
  void PlugIn(std::unique_ptr<SoundPlayer> player) { player_ = std::move(player); }
  void Play(const SharedBytes& bytes) override {
    if (player_) player_->Play(bytes);
  }

 private:
  std::unique_ptr<SoundPlayer> player_;
};

}  // namespace velkaro::platform
