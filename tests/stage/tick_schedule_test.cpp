// The 5 ms tick schedule every host runs the game by, driven with made-up times.

#include "stage/time/tick_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace velkaro {
namespace {

std::vector<uint64_t> TakeAll(TickSchedule& ticks, uint64_t now) {
  std::vector<uint64_t> taken;
  while (auto tick = ticks.TakeDue(now)) taken.push_back(*tick);
  return taken;
}

TEST(TickSchedule, OneTickEveryPeriodOnItsGrid) {
  TickSchedule ticks(1005);
  EXPECT_EQ(ticks.FirstAtOrAfter(1000), 1005u);
  EXPECT_EQ(TakeAll(ticks, 1004), std::vector<uint64_t>{});
  EXPECT_EQ(TakeAll(ticks, 1005), std::vector<uint64_t>{1005});
  EXPECT_EQ(TakeAll(ticks, 1005), std::vector<uint64_t>{});
  EXPECT_EQ(ticks.FirstAtOrAfter(1007), 1010u);
  EXPECT_EQ(TakeAll(ticks, 1012), std::vector<uint64_t>{1010});
}

TEST(TickSchedule, MissedTicksAreMadeUpWithTheirOwnTimes) {
  TickSchedule ticks(1005);
  EXPECT_EQ(TakeAll(ticks, 1017), (std::vector<uint64_t>{1005, 1010, 1015}));
  EXPECT_EQ(ticks.FirstAtOrAfter(1017), 1020u);
}

TEST(TickSchedule, ALongStallKeepsOnlyTheLatestTicks) {
  TickSchedule ticks(1005, 5, 20);
  EXPECT_EQ(TakeAll(ticks, 1000 + 5 * 20).size(), 20u);  // exactly the cap
  const std::vector<uint64_t> late = TakeAll(ticks, 3002);
  ASSERT_EQ(late.size(), 20u);
  EXPECT_EQ(late.front(), 2905u);
  EXPECT_EQ(late.back(), 3000u);
  EXPECT_EQ(TakeAll(ticks, 3004), std::vector<uint64_t>{});
  EXPECT_EQ(TakeAll(ticks, 3005), std::vector<uint64_t>{3005});
}

TEST(TickSchedule, TicksThatWouldDoNothingAreSkippedButNotThoseToCome) {
  TickSchedule ticks(1005);
  // Slept until 1100 with work only at 1093: the ticks 1005 to 1090 go.
  ticks.SkipBefore(1093, 1100);
  EXPECT_EQ(TakeAll(ticks, 1100), (std::vector<uint64_t>{1095, 1100}));
  // Woken by input at 1130 with work at 1500: the due ticks go, the next
  // tick to come (1135) stays, since the input may give it work.
  ticks.SkipBefore(1500, 1130);
  EXPECT_EQ(TakeAll(ticks, 1130), std::vector<uint64_t>{});
  EXPECT_EQ(ticks.FirstAtOrAfter(0), 1135u);
  EXPECT_EQ(ticks.FirstAtOrAfter(1500), 1500u);
  EXPECT_EQ(ticks.FirstAtOrAfter(1501), 1505u);
  // Work already due: nothing is skipped.
  ticks.SkipBefore(1000, 1141);
  EXPECT_EQ(TakeAll(ticks, 1141), (std::vector<uint64_t>{1135, 1140}));
}

}  // namespace
}  // namespace velkaro
