// The built-in explosion through the game's sound mix, rendered directly at
// its own rate: one, two, four and sixteen of them started 50 ms apart. One
// explosion passes untouched (it leaves headroom); more are louder, and no
// sample ever reaches full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "form/builtin_assets.h"
#include "media/sound/soft_limiter.h"
#include "media/sound/sound_bytes.h"
#include "support/mix_render.h"

namespace velkaro {
namespace {

TEST(ExplosionMix, OverlappingExplosionsGetLouderAndNeverClip) {
  std::optional<WavSound> wav = ParseWav(assets::ExplosionSound());
  ASSERT_TRUE(wav);
  ASSERT_EQ(wav->channels, 1);
  ASSERT_EQ(wav->bitsPerSample, 16);
  auto samples = std::make_shared<std::vector<int16_t>>(wav->samples.size() / 2);
  for (size_t i = 0; i < samples->size(); ++i)
    (*samples)[i] = int16_t(wav->samples[2 * i] | (wav->samples[2 * i + 1] << 8));
  const int ownPeak =
      std::abs(int(*std::max_element(samples->begin(), samples->end(), [](int16_t a, int16_t b) {
        return std::abs(a) < std::abs(b);
      })));
  ASSERT_LT(ownPeak, SoftLimiter::kThreshold * 32768);

  std::vector<int> peaks;
  for (int count : {1, 2, 4, 16}) {
    SCOPED_TRACE(count);
    const testing_sound::Rendered mixed =
        testing_sound::RenderMix(samples, 1, wav->sampleRate, count, 50);
    EXPECT_EQ(mixed.fullScale, 0);
    peaks.push_back(mixed.peak);
  }
  EXPECT_EQ(peaks[0], ownPeak) << "one explosion is left as it is";
  EXPECT_GT(peaks[1], peaks[0]);
  EXPECT_GE(peaks[2], peaks[1]);
  EXPECT_GE(peaks[3], peaks[2]);
  EXPECT_LT(peaks[3], SoftLimiter::kCeiling * 32768);
}

}  // namespace
}  // namespace velkaro
