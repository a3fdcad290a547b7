// Direction and projection helpers.
#include "game/core/MathUtil.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

TEST(MathUtilTest, DirectionFromAngle) {
  struct Case {
    float angle, local;
    Vec3 expected;
  };
  // Degrees from +z towards +x, with the local angle added: 45 + 45 gives +x, just as 90 alone
  // does.
  for (const Case& c : {Case{0, 0, {0, 0, 1}}, Case{90, 0, {1, 0, 0}}, Case{0, 180, {0, 0, -1}},
                        Case{45, 45, {1, 0, 0}}, Case{-90, 0, {-1, 0, 0}}}) {
    const Vec3 d = MathUtil::GetDirectionFromAngle(c.angle, c.local);
    // A tolerance is needed because the cosine of 90 degrees in floats is not exactly zero.
    EXPECT_NEAR(d.x, c.expected.x, 1e-6f) << c.angle << " + " << c.local;
    EXPECT_FLOAT_EQ(d.y, 0);
    EXPECT_NEAR(d.z, c.expected.z, 1e-6f) << c.angle << " + " << c.local;
  }
}

TEST(MathUtilTest, ProjectionValueIsTheCosine) {
  EXPECT_NEAR(MathUtil::GetProjectionValue(Vec3{3, 0, 0}, Vec3{0, 0, 7}), 0, 1e-6f);
  // The dot product 10 over the lengths 2 and 7.071 gives 0.7071; lengths cancel out.
  EXPECT_NEAR(MathUtil::GetProjectionValue(Vec3{2, 0, 0}, Vec3{5, 5, 0}), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(MathUtil::GetProjectionValue(Vec2{0, 4}, Vec2{0, -1}), -1, 1e-6f);
  // Dividing by the zero length would give NaN, so this case needs its own answer.
  EXPECT_FLOAT_EQ(MathUtil::GetProjectionValue(Vec3{0}, Vec3{1, 0, 0}), 0) << "a zero vector yields 0";
  EXPECT_FLOAT_EQ(MathUtil::GetProjectionValue(Vec2{1, 1}, Vec2{0}), 0);
}

}  // namespace
}  // namespace lv
