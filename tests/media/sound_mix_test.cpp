// The game's sound mix: sounds summed without clipping on the way, the sum
// soft-limited below full scale, louder with every sound added.

#include "media/sound/sound_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "support/mix_render.h"

namespace velkaro {
namespace {

constexpr int kRate = 11025;

// A burst of noise that starts at `level` of full scale and decays, like an explosion.
SoundSamples Burst(double level, int frames) {
  auto samples = std::make_shared<std::vector<int16_t>>(frames);
  uint32_t seed = 12345;
  for (int i = 0; i < frames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = (static_cast<double>(seed >> 8) / (1 << 24)) * 2.0 - 1.0;
    const double envelope = std::exp(-static_cast<double>(i) / (kRate * 0.3));
    (*samples)[i] = static_cast<int16_t>(std::lround(level * 32767 * noise * envelope));
  }
  return samples;
}

TEST(SoundMix, CrowdsGetLouderWithoutEverReachingFullScale) {
  const SoundSamples loud = Burst(0.9, kRate * 2);
  int lastPeak = 0;
  for (int count : {1, 2, 4, 16}) {
    SCOPED_TRACE(count);
    const testing_sound::Rendered mixed = testing_sound::RenderMix(loud, 1, kRate, count, 50);
    EXPECT_EQ(mixed.fullScale, 0);
    EXPECT_LT(mixed.peak, static_cast<int>(SoftLimiter::kCeiling * 32768));
    EXPECT_GT(mixed.peak, lastPeak);
    lastPeak = mixed.peak;
  }
}

TEST(SoundMix, ASoundBelowTheThresholdPassesUnchanged) {
  const SoundSamples quiet = Burst(0.5, kRate / 2);
  SoundMix mix(1, kRate);
  mix.Start(quiet);
  std::vector<int16_t> out(quiet->size());
  mix.MixInto(out);
  EXPECT_EQ(out, *quiet);
  EXPECT_EQ(mix.Playing(), 0u) << "a sound ends with its last sample";
}

// What is in the stream already (music) passes untouched while no sound
// plays, and is summed with the sounds when they do.
TEST(SoundMix, AddsToWhatIsThereAlready) {
  SoundMix mix(2, kRate);
  std::vector<int16_t> out{1000, -1000, 2000, -2000};
  mix.MixInto(out);
  EXPECT_EQ(out, (std::vector<int16_t>{1000, -1000, 2000, -2000}));
  mix.Start(std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{100, 200, 300, 400}));
  mix.MixInto(out);
  EXPECT_EQ(out, (std::vector<int16_t>{1100, -800, 2300, -1600}));
  mix.Start(std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{5, 5}));
  mix.Clear();
  EXPECT_EQ(mix.Playing(), 0u);
}

TEST(SoftLimiter, CurveIsTheIdentityBelowTheThresholdAndRisesBelowTheCeiling) {
  EXPECT_EQ(SoftLimiter::Curve(0.3f), 0.3f);
  EXPECT_EQ(SoftLimiter::Curve(SoftLimiter::kThreshold), SoftLimiter::kThreshold);
  float last = SoftLimiter::kThreshold;
  for (float level : {0.7f, 1.0f, 2.0f, 4.0f, 16.0f, 64.0f}) {
    const float out = SoftLimiter::Curve(level);
    EXPECT_GT(out, last) << level;
    EXPECT_LT(out, SoftLimiter::kCeiling) << level;
    last = out;
  }
}

}  // namespace
}  // namespace velkaro
