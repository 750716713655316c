#pragma once
// A sound player that plays nothing and remembers what it was asked to play.

#include <vector>

#include "media/sound/sound_player.h"

namespace velkaro::testing {

class RecordingSound : public SoundPlayer {
 public:
  void Play(const SharedBytes& bytes) override { played.push_back(bytes); }
  std::vector<SharedBytes> played;
};

}  // namespace velkaro::testing
