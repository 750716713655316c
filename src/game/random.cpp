#include "game/random.h"

#include <algorithm>

namespace velkaro {

void RandomGenerator::SeedRandom() {
  // The system tick count is a 32-bit value: keep its low 32 bits.
  const uint32_t now = static_cast<uint32_t>(clock_.NowMs());
  const uint32_t sum = now + seedCounter_;
  state_ = sum;
  seedCounter_ += (sum & 0xFFu) + 100u;
}

int RandomGenerator::Draw() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

int RandomGenerator::RandomInt(int low, int high) {
  low = std::max(low, 0);
  high = std::max(high, 0);
  const int minimum = std::min(low, high);
  const int maximum = std::max(low, high);
  if (minimum == maximum) return minimum;
  // The range never exceeds 2147483646, so range + 1 still fits an int.
  const int range = std::min(maximum - minimum, 2147483646);
  const int r = Draw();
  return minimum + r % (range + 1);
}

}  // namespace velkaro
