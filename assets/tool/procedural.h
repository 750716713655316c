#pragma once
// The pictures and the sound that are drawn by code rather than by hand.

#include <cstdint>
#include <vector>

#include "image.h"

namespace velkaro::assettool {

// Sky and sea, 598 x 368: a vertical gradient, the same in every column.
RgbaImage DrawBackground();
// The colour the background means to have on row `y` (before JPEG coding).
Rgb BackgroundRowColour(int y);
// The fireball, 62 x 63, 15 frames of 100 ms, on black.
IndexedPicture DrawExplosion();
// The underwater explosion: 35,001 samples at 11,025 Hz.
std::vector<int16_t> SynthesizeExplosionSound();
// The smiling green fruit at `size` pixels, for the sizes from 64 up; the
// smaller ones are hand-drawn (`IconFromArt`).
RgbaImage DrawIcon(int size);
// Hand-drawn icon: palette index 0 is see-through, all others opaque.
RgbaImage IconFromArt(const IndexedPicture& art);

// A small deterministic noise source, so every build makes the same bytes.
class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  double Signed() { return (Next() >> 8) * (2.0 / 16777216.0) - 1.0; }

 private:
  uint32_t state_;
};

}  // namespace velkaro::assettool
