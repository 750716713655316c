#pragma once
// A direct render of the game's sound mix: copies of one sound, each started
// a fixed time after the last, mixed block by block as a device asks for them.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "media/sound/sound_mix.h"

namespace velkaro::testing_sound {

struct Rendered {
  int peak = 0;       // the loudest sample, of 32768
  int fullScale = 0;  // samples at 32767 or -32768
};

// `sound` holds interleaved samples of `channels` channels at `rate` frames a second.
inline Rendered RenderMix(const SoundSamples& sound, int channels, int rate, int count,
                          int spacingMs) {
  SoundMix mix(channels, rate);
  const size_t frames = static_cast<size_t>(rate) * spacingMs / 1000;
  std::vector<int16_t> block(frames * channels);
  Rendered result;
  for (int started = 0; started < count || mix.Playing() > 0;) {
    if (started < count) mix.Start(sound), ++started;
    std::fill(block.begin(), block.end(), 0);
    mix.MixInto(block);
    for (int16_t s : block) {
      result.peak = std::max(result.peak, std::abs(int(s)));
      result.fullScale += (s == 32767 || s == -32768) ? 1 : 0;
    }
  }
  return result;
}

}  // namespace velkaro::testing_sound
