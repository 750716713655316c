#pragma once
// The sink that plays sound bytes; the platform implements it, tests and
// tools use the silent one.

#include "media/shared_bytes.h"

namespace velkaro {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts the sound and returns at once; other bytes and empty bytes play nothing.
  virtual void Play(const SharedBytes& bytes) = 0;
};

class SilentSoundPlayer : public SoundPlayer {
 public:
  void Play(const SharedBytes&) override {}
};

}  // namespace velkaro
