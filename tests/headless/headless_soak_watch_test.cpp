/*
 * These tests cover SoakWatch. It is fed one tick at a time with the stage's ids, a Census of
 * object kinds and the kill counter's text. From these it keeps SoakFigures: whether new ids
 * always exceed every id seen before, the peak count of each kind, and how many ticks had more
 * submarines than ten plus the kills.
 */
#include <gtest/gtest.h>

#include "soak_watch.h"

namespace velkaro::headless {
namespace {

// The object count is raised to at least the submarine count.
Census WithSubmarines(size_t submarines, size_t objects = 0) {
  Census c;
  c.submarines = submarines;
  c.objects = std::max(objects, submarines);
  return c;
}

// Ticks of ids, as the stage lists them (drawing order, not sorted).
TEST(SoakWatch, NewIdsMustBeAboveEveryEarlierOne) {
  struct Case {
    const char* name;
    std::vector<std::vector<ObjectId>> ticks;
    bool increasing;
  };
  // In the first case, 4 and 5 appear after a highest id of 3, and 6 after 5. In each failing case
  // an id not above the earlier maximum shows up.
  const Case cases[] = {
      {"objects come and go with fresh ids", {{3, 1, 2}, {1, 3}, {5, 1, 4}, {}, {6}}, true},
      {"a destroyed id comes back", {{1, 2, 3}, {1, 3}, {1, 2, 3}}, false},
      {"a new id below the highest seen", {{1, 5}, {1, 5, 4}}, false},
      {"a cleared stage reuses an old id", {{7, 8}, {}, {8}}, false},
      {"an id gone for a while and back", {{2}, {3}, {2}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoakWatch watch;
    for (const auto& ids : c.ticks) watch.Observe(ids, WithSubmarines(0, ids.size()), "");
    EXPECT_EQ(watch.Figures().idsIncreasing, c.increasing);
  }
}

TEST(SoakWatch, PeaksOfEveryKindAreKept) {
  SoakWatch watch;
  Census a, b;
  a.objects = 30, a.submarines = 10, a.mines = 7, a.bullets = 1, a.explosions = 4;
  b.objects = 25, b.submarines = 12, b.mines = 2, b.bullets = 6, b.explosions = 0;
  watch.Observe({}, a, "00000005");
  watch.Observe({}, b, "00000005");
  const SoakFigures& f = watch.Figures();
  EXPECT_EQ(f.peakObjects, 30u);
  EXPECT_EQ(f.peakSubmarines, 12u);
  EXPECT_EQ(f.peakMines, 7u);
  EXPECT_EQ(f.peakBullets, 6u);
  EXPECT_EQ(f.peakExplosions, 4u);
}

// Ten submarines at the start of a game, at most one more per kill.
TEST(SoakWatch, SubmarinesAboveTenPlusKillsAreCounted) {
  struct Tick {
    size_t submarines;
    const char* kills;
    bool over;
  };
  // Bounds: 10 kills allow 0 + 10, so 11 with no kills is over. One kill allows 11, two kills
  // allow 12 (13 is over), and 239 kills allow 15. With kill text that is not a number, 11 counts
  // as over.
  const Tick ticks[] = {{0, "", false},          {10, "00000000", false}, {11, "00000000", true},
                        {11, "00000001", false}, {13, "00000002", true},  {15, "00000239", false},
                        {11, "garbage", true}};
  SoakWatch watch;
  uint64_t over = 0;
  for (const Tick& t : ticks) {
    watch.Observe({}, WithSubmarines(t.submarines), t.kills);
    over += t.over;
    EXPECT_EQ(watch.Figures().ticksOverSubmarineBound, over) << t.submarines << " " << t.kills;
  }
}

}  // namespace
}  // namespace velkaro::headless
