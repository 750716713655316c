#pragma once
// Sounds through SDL_mixer: every WAV on a channel of its own, so any number
// of explosions overlap, each to its end; MIDI on the one music player.

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "media/sound/sound_bytes.h"
#include "media/sound/sound_player.h"

namespace velkaro::platform {

// The mixer when an audio device opens; otherwise a silent player and one
// line for the user in `warning` (a game without sound still plays).
std::unique_ptr<SoundPlayer> OpenSoundPlayer(std::string& warning);

class MixerSoundPlayer : public SoundPlayer {
 public:
  MixerSoundPlayer(int frequency, Uint16 format, int channels, bool midi);
  ~MixerSoundPlayer() override;
  MixerSoundPlayer(const MixerSoundPlayer&) = delete;
  MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

  void Play(const SharedBytes& bytes) override;

 private:
  // One WAV converted once to the device's format.
  struct Converted {
    SharedBytes bytes;             // kept alive so its address stays a valid key
    std::vector<uint8_t> samples;  // the chunk points into these
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const SharedBytes& bytes);
  Mix_Chunk* Convert(const SharedBytes& bytes);
  void ForgetIdleSounds();
  void PlayWav(const SharedBytes& bytes);
  void PlayMidi(const SharedBytes& bytes);

  int frequency_;
  Uint16 format_;
  int channels_;
  bool midi_;
  std::vector<std::unique_ptr<Converted>> cache_;
  SharedBytes musicBytes_;  // the music reads from these while it plays
  Mix_Music* music_ = nullptr;
};

}  // namespace velkaro::platform
