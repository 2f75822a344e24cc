/*
 * Checks the ranges and repeatability of Random. Seeds are fixed, so a run draws the same numbers
 * each time and a failure can be reproduced.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/core/Random.h"

using platform::Random;

TEST(Random, IntYieldsLowerUpToUpperMinusOne) {
  Random r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Int(2, 6);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  // The upper bound is exclusive, so 6 must not turn up, and 2000 draws are ample to hit all four
  // values.
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST(Random, IntWithUpperNotAboveLowerYieldsLower) {
  Random r(3);
  struct Case {
    int a, b;
  };
  for (Case c : {Case{4, 4}, Case{2, 1}, Case{0, -10}, Case{-3, -3}}) EXPECT_EQ(r.Int(c.a, c.b), c.a) << c.a << "," << c.b;
  EXPECT_EQ(r.Int(0, 1), 0);
  // The width of this range does not fit in an int.
  const int wide = r.Int(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatStaysWithinBothEnds) {
  Random r(9);
  // Both start beyond the opposite end, so the first draw replaces them.
  float lo = 10.f, hi = -10.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Float(0.9f, 1.1f);
    ASSERT_GE(v, 0.9f);
    ASSERT_LE(v, 1.1f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // For even draws, the lowest 0.001 of a range 0.2 wide gets about 100 of the 20000.
  EXPECT_LT(lo, 0.901f);
  EXPECT_GT(hi, 1.099f);
  EXPECT_EQ(r.Float(2.f, 2.f), 2.f);
  const float swapped = r.Float(5.f, 1.f);
  EXPECT_GE(swapped, 1.f);
  EXPECT_LE(swapped, 5.f);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    const int x = a.Int(0, 1000);
    EXPECT_EQ(x, b.Int(0, 1000));
    // Two seeds may agree on a single draw, so one difference anywhere is enough.
    differs |= x != c.Int(0, 1000);
  }
  EXPECT_TRUE(differs);
}
