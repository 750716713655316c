/*
 * Checks Rect intersection and union, with rectangles given as x, y, width and height:
 * overlapping, disjoint, and an empty one in a union.
 */
#include "media/rect.h"

#include <gtest/gtest.h>

namespace velkaro {

TEST(Rect, IntersectAndUnion) {
  Rect a{0, 0, 10, 10}, b{5, 8, 10, 10}, far{20, 20, 1, 1};
  EXPECT_EQ(a.Intersect(b), (Rect{5, 8, 5, 2}));
  EXPECT_TRUE(a.Intersect(far).Empty());
  EXPECT_EQ(a.Union(b), (Rect{0, 0, 15, 18}));
  EXPECT_EQ(Rect{}.Union(b), b);
}

}  // namespace velkaro
