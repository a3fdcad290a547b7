// Generative values: constants, draws between two constants, the remembered value.
#include <gtest/gtest.h>

#include <set>

#include "game/generation/FloatGenerative.h"
#include "game/generation/IntGenerative.h"
#include "game/generation/Vec3Generative.h"
#include "tests/game/generation/GenerationFixture.h"

namespace lv {
namespace {

using GenerativeTest = testing::GenerationTest;

// With 200 draws from two possible values, missing one of them by chance is practically
// impossible.
TEST_F(GenerativeTest, IntDrawsExcludeTheMaximum) {
  IntGenerative value(1, 3);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(value.GenerateValue());
  EXPECT_EQ(seen, (std::set<int>{1, 2}));
  // Reading the value, by getter or by conversion, returns the last draw and does not make a new
  // one.
  EXPECT_EQ(value.GetValue(), static_cast<int>(value));
  // With the maximum excluded, 4 to 4 would hold no value at all; equal bounds return that bound
  // instead.
  IntGenerative same(4, 4);
  EXPECT_EQ(same.GenerateValue(), 4);
}

TEST_F(GenerativeTest, FloatDrawsIncludeBothEnds) {
  FloatGenerative value(1.0f, 3.0f);
  // Both start outside the range, so the first draw replaces them.
  float low = 10, high = -10;
  for (int i = 0; i < 2000; ++i) {
    const float v = value.GenerateValue();
    EXPECT_GE(v, 1.0f);
    EXPECT_LE(v, 3.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Each band of 0.05 is 1/40 of the range, so about 50 of 2000 even draws should land in it.
  EXPECT_LT(low, 1.05f);
  EXPECT_GT(high, 2.95f);
  EXPECT_EQ(static_cast<float>(value), value.value);
}

TEST_F(GenerativeTest, VectorDrawsEachComponentBetweenItsBounds) {
  Vec3Generative value(Vec3{0, 10, -5}, Vec3{1, 20, -4});
  for (int i = 0; i < 100; ++i) {
    const Vec3 v = value.GenerateValue();
    EXPECT_TRUE(v.x >= 0 && v.x <= 1 && v.y >= 10 && v.y <= 20 && v.z >= -5 && v.z <= -4);
  }
  // x, then y, then z from the shared generator.
  engine.GetRandom().InitState(5);
  // Drawing the components in another order would hand each one a different number from the same
  // state, so exact equality also fixes the order.
  const Vec3 drawn = value.GenerateValue();
  Random reference;
  reference.InitState(5);
  const float x = reference.Range(0.0f, 1.0f), y = reference.Range(10.0f, 20.0f), z = reference.Range(-5.0f, -4.0f);
  EXPECT_EQ(drawn, Vec3(x, y, z));
}

TEST_F(GenerativeTest, ConstantsBoundsAndTheRememberedValue) {
  FloatGenerative never;
  EXPECT_EQ(static_cast<float>(never), 0.0f);
  IntGenerative constant(7);
  EXPECT_EQ(static_cast<int>(constant), 0);  // not generated yet
  // A constant reports itself as both bounds, even before a value has been generated.
  EXPECT_EQ(constant.GetMaxValue(), 7);
  EXPECT_EQ(constant.GetMinValue(), 7);
  EXPECT_EQ(constant.GenerateValue(), 7);
  constant.SetValue(3);
  EXPECT_EQ(constant.GetValue(), 3);

  IntGenerative random(2, 9);
  EXPECT_EQ(random.GetMaxValue(), 9);
  EXPECT_EQ(random.GetMinValue(), 2);
  EXPECT_EQ(random.Constant, 0);

  // A mode outside the two known ones leaves the value as it was and bounds at zero.
  random.Mode = static_cast<IntGenerative::DisplayMode>(5);
  random.SetValue(4);
  // The value set just before comes back, so nothing was drawn or reset.
  EXPECT_EQ(random.GenerateValue(), 4);
  EXPECT_EQ(random.GetMaxValue(), 0);
  EXPECT_EQ(random.GetMinValue(), 0);
}

}  // namespace
}  // namespace lv
