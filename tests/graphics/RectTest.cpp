// The rectangle rules the draw passes rely on: only the all-zero rectangle is empty (and ignored
// by unions), and touching counts on this rectangle's right and bottom edge only.
#include <gtest/gtest.h>

#include "graphics/IGraphicsStructs.h"

TEST(IRECT, EmptinessTouchingIntersectionAndUnion) {
  EXPECT_FALSE(IRECT(1, 1, 1, 1).Empty());
  EXPECT_FALSE(IRECT(1, 1, 1, 1).Contains(1, 1));  // not empty, but holds no pixel
  EXPECT_FALSE(IRECT(0, 0, 2, 2).Contains(2, 1));

  const IRECT a(0, 0, 10, 10), right(10, 0, 20, 10), below(0, 10, 10, 20);
  EXPECT_TRUE(a.Intersects(right) && a.Intersects(below));
  EXPECT_FALSE(right.Intersects(a) || below.Intersects(a));
  EXPECT_FALSE(a.Intersects(IRECT()) || IRECT().Intersects(a));
  EXPECT_EQ(a.Intersect(right), IRECT(10, 0, 10, 10));  // no width
  EXPECT_EQ(a.Intersect(IRECT(50, 50, 60, 60)), IRECT());

  const IRECT b(5, 5, 10, 10);
  EXPECT_EQ(IRECT().Union(b), b);
  EXPECT_EQ(b.Union(IRECT()), b);
  EXPECT_EQ(b.Union(IRECT(0, 0, 3, 3)), IRECT(0, 0, 10, 10));  // not empty: widens to 0, 0
}
