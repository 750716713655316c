// A held button's repeats: the delay, the interval, a stalled host's
// catch-up of three at most, and a stop.

#include "stage/key_repeat.h"

#include <gtest/gtest.h>

namespace velkaro {
namespace {

TEST(KeyRepeat, FirstAfterTheDelayThenAtTheIntervalAndAtMostThreeAfterAStall) {
  KeyRepeat repeat;
  EXPECT_FALSE(repeat.Running());
  EXPECT_EQ(repeat.TakeDue(1'000'000), 0) << "nothing held, nothing repeats";
  repeat.Start(1000);
  EXPECT_EQ(repeat.NextAt(), 1000 + KeyRepeat::kDelayMs);
  struct Step {
    uint64_t now;
    int due;
  };
  const Step steps[] = {
      {1499, 0},  // still within the delay
      {1500, 1},  // the first repeat
      {1532, 0},
      {1533, 1},                          // one interval later
      {1533 + 2 * 33, 2},                 // two fell due between two looks
      {1533 + 2 * 33 + 10 * 33, 3},       // a stall: three, the rest dropped
      {1533 + 2 * 33 + 10 * 33 + 32, 0},  // and the next one interval on
      {1533 + 2 * 33 + 10 * 33 + 33, 1},
  };
  for (const Step& s : steps) EXPECT_EQ(repeat.TakeDue(s.now), s.due) << "at " << s.now;
  repeat.Stop();
  EXPECT_FALSE(repeat.Running());
  EXPECT_EQ(repeat.TakeDue(1'000'000), 0);
}

}  // namespace
}  // namespace velkaro
