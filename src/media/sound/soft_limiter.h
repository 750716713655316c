#pragma once
// Keeps a sum of sounds below full scale without clipping it. Below the
// threshold the signal passes untouched; above it a gain follows the
// loudest sample of each frame at once and lets go over about 100 ms, and
// maps that level onto a curve that rises ever more gently towards the
// ceiling, so more explosions sound louder, smoothly, and never reach full
// scale.

namespace velkaro {

class SoftLimiter {
 public:
  // Levels as fractions of full scale.
  static constexpr float kThreshold = 0.6f;
  static constexpr float kCeiling = 0.97f;

  explicit SoftLimiter(int sampleRate);
  // Limits one frame of `channels` samples in place.
  void Process(float* frame, int channels);
  // Forgets the held level (after silence).
  void Reset() { level_ = 0.0f; }
  // The level a lone peak of `level` comes out at: itself up to the
  // threshold, then a curve that never reaches the ceiling.
  static float Curve(float level);

 private:
  float release_;  // how much of the held level is kept from one frame to the next
  float level_ = 0.0f;
};

}  // namespace velkaro
