// The shared generator: ranges, restorable state, points in the unit circle.
#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace lv {
namespace {

// Each test seeds its own generators, so a run draws the same numbers every time and a failure can
// be repeated.
TEST(RandomTest, SameSeedSameSequenceAndStateRestores) {
  Random a(7), b(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.NextUInt(), b.NextUInt());
  const Random::State saved = a.GetState();
  const int first = a.Range(0, 1000);
  a.Range(0, 1000);
  a.SetState(saved);
  EXPECT_EQ(a.Range(0, 1000), first);
  Random c(8);
  EXPECT_NE(c.GetState(), Random(7).GetState());
}

TEST(RandomTest, IntegerRangeExcludesMaxFloatRangeIncludesBoth) {
  Random r(1);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    sawMin |= v == -2;
    const float f = r.Range(1.5f, 2.5f);
    EXPECT_GE(f, 1.5f);
    EXPECT_LE(f, 2.5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(r.Range(5, 5), 5);
  // A maximum at or below the minimum gives the minimum, so Range(5, 2) is 5.
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, InsideUnitCircleStaysInsideAndCoversEveryQuadrant) {
  Random r(3);
  int quadrants[4] = {};
  for (int i = 0; i < 1000; ++i) {
    const Vec2 p = r.InsideUnitCircle();
    EXPECT_LE(glm::length(p), 1.0f + 1e-6f);
    // The sign of x adds 1 and the sign of y adds 2: (-0.5, 0.5) counts in slot 2. An even spread
    // puts about 250 points in each.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  for (int q : quadrants) EXPECT_GT(q, 150);
}

}  // namespace
}  // namespace lv
