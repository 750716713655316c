#pragma once
// The game's one random generator. Every group of draws follows a reseed from
// the millisecond clock, so a run on a virtual clock repeats exactly.

#include <cstdint>
#include <limits>

#include "stage/time/clock.h"

namespace velkaro {

class RandomGenerator {
 public:
  explicit RandomGenerator(const Clock& clock) : clock_(clock) {}

  // With a seed: the state becomes the seed.
  void SeedRandom(uint32_t seed) { state_ = seed; }
  // Without one: the clock plus a counter that moves on at every call, so two
  // reseeds within one millisecond still give different states.
  void SeedRandom();

  // An integer from low to high, both included; negative bounds count as 0
  // and the bounds may come in either order. Equal bounds draw nothing.
  int RandomInt(int low = 0, int high = std::numeric_limits<int>::max());

  // One raw draw: bits 16 to 30 of the next state, 0 to 32767.
  int Draw();

  uint32_t State() const { return state_; }
  uint32_t SeedCounter() const { return seedCounter_; }

 private:
  const Clock& clock_;
  uint32_t state_ = 0;
  uint32_t seedCounter_ = 0;
};

}  // namespace velkaro
