#pragma once
// Sounds through the sound device: every WAV is converted once to the
// device's format and mixed by the game's own sound mix, so any number of
// explosions overlap, each to its end, and together never clip; MIDI goes to
// SDL_mixer's one music player.

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "game/door.h"
#include "media/sound/sound_bytes.h"
#include "media/sound/sound_mix.h"
#include "platform/sound/audio_device.h"

namespace velkaro::platform {

// The mixer when an audio device opens; otherwise a silent player and one
// line for the user in `warning` (a game without sound still plays).
std::unique_ptr<SoundPlayer> OpenSoundPlayer(std::string& warning);

class MixerSoundPlayer : public SoundPlayer {
 public:
  MixerSoundPlayer();
  ~MixerSoundPlayer() override;
  MixerSoundPlayer(const MixerSoundPlayer&) = delete;
  MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

  // False when no device opened (the player then plays nothing).
  bool Opened() const { return device_ != nullptr; }
  // Whether the device rests after a silence (see AudioDevice).
  bool Resting() const { return device_ && device_->Resting(); }
  void Play(const SharedBytes& bytes) override;

 private:
  // One WAV converted once to the device's format.
  struct Converted {
    SharedBytes bytes;     // kept alive so its address stays a valid key
    SoundSamples samples;  // shared with the mix while it plays
  };

  SoundSamples SamplesFor(const SharedBytes& bytes);
  void ForgetIdleSounds();
  void PlayMidi(const SharedBytes& bytes);

  SoundMix mix_;
  std::unique_ptr<AudioDevice> device_;  // after mix_: it feeds mix_ until it is gone
  bool midi_ = false;
  std::vector<Converted> cache_;
  SharedBytes musicBytes_;  // the music reads from these while it plays
  Mix_Music* music_ = nullptr;
};

}  // namespace velkaro::platform
