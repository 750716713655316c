#pragma once
// Any number of sounds playing at once, each to its end, summed in floating
// point (no sum is ever clipped on the way) and soft-limited into the 16-bit
// output. Sounds come in the output's own format: 16-bit samples,
// interleaved in its channels, at its rate. Start may be called on one
// thread while MixInto runs on the audio thread.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "media/sound/soft_limiter.h"

namespace velkaro {

using SoundSamples = std::shared_ptr<const std::vector<int16_t>>;

class SoundMix {
 public:
  SoundMix(int channels, int sampleRate);

  // The sound starts with the next frame mixed.
  void Start(SoundSamples samples);
  // Adds every playing sound to `out` (interleaved frames, which may hold
  // other sound already) and limits the sum; finished sounds are dropped.
  void MixInto(std::span<int16_t> out);
  // Stops every sound.
  void Clear();
  size_t Playing() const;

 private:
  struct Voice {
    SoundSamples samples;
    size_t next = 0;  // the next sample to play
  };
  void AddVoices(size_t count);

  const int channels_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;
  SoftLimiter limiter_;
};

}  // namespace velkaro
