// The 5 ms tick schedule of the main loop, driven with made-up times.

#include "platform/tick_schedule.h"

#include <gtest/gtest.h>

namespace velkaro::platform {
namespace {

TEST(TickSchedule, OneTickEveryPeriod) {
  TickSchedule ticks(1000);
  EXPECT_EQ(ticks.WaitMs(1000), 5u);
  EXPECT_EQ(ticks.Due(1004), 0);
  EXPECT_EQ(ticks.Due(1005), 1);
  EXPECT_EQ(ticks.Due(1005), 0);
  EXPECT_EQ(ticks.WaitMs(1007), 3u);
  EXPECT_EQ(ticks.Due(1010), 1);
}

TEST(TickSchedule, MissedTicksAreMadeUpOnTheirGrid) {
  TickSchedule ticks(1000);
  EXPECT_EQ(ticks.Due(1017), 3);      // 1005, 1010, 1015
  EXPECT_EQ(ticks.WaitMs(1017), 3u);  // the next stays at 1020
  EXPECT_EQ(ticks.Due(1020), 1);
}

TEST(TickSchedule, ALongStallRunsTheCapAndStartsAfresh) {
  TickSchedule ticks(1000, 5, 20);
  EXPECT_EQ(ticks.Due(1000 + 5 * 20), 20);  // exactly the cap: no resync
  EXPECT_EQ(ticks.WaitMs(1100), 5u);
  EXPECT_EQ(ticks.Due(3000), 20);
  EXPECT_EQ(ticks.WaitMs(3000), 5u);  // from now on, not from 1105
  EXPECT_EQ(ticks.Due(3004), 0);
  EXPECT_EQ(ticks.Due(3005), 1);
}

}  // namespace
}  // namespace velkaro::platform
