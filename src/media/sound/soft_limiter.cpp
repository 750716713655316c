#include "media/sound/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {
constexpr float kReleaseSeconds = 0.1f;
}

SoftLimiter::SoftLimiter(int sampleRate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

// Above the threshold, the room left below the ceiling is filled as
// u / (1 + u): slope 1 where it starts, so the knee has no corner, and a tail
// that keeps rising for any level (16 explosions still sound louder than 8)
// but never arrives.
float SoftLimiter::Curve(float level) {
  if (level <= kThreshold) return level;
  constexpr float kRoom = kCeiling - kThreshold;
  const float over = (level - kThreshold) / kRoom;
  return kThreshold + kRoom * over / (1.0f + over);
}

// The held level is never below this frame's loudest sample, so every
// sample comes out at most at Curve(level), below the ceiling.
void SoftLimiter::Process(float* frame, int channels) {
  float loudest = 0.0f;
  for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(frame[c]));
  level_ = std::max(loudest, level_ * release_);
  if (level_ <= kThreshold) return;
  const float gain = Curve(level_) / level_;
  for (int c = 0; c < channels; ++c) frame[c] *= gain;
}

}  // namespace velkaro
