// Authored random ranges: the ends each form includes, draw order, clamping, the stored form.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "game/core/RangeFloat.h"
#include "game/core/RangeInt.h"
#include "game/core/RangeVec2.h"
#include "game/core/RangeVec3.h"

namespace lv {
namespace {

class RangeTest : public ::testing::Test {
 protected:
  // The ranges take no generator as an argument; they draw from the one belonging to this engine.
  Engine engine;
};

TEST_F(RangeTest, RangeIntExcludesItsMaximum) {
  const RangeInt range(0, 3);
  std::set<int> seen;
  // With 400 draws from three values, missing one is practically impossible, so the set can be
  // compared exactly.
  for (int i = 0; i < 400; ++i) seen.insert(range.GetRandom());
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  // An excluded maximum leaves no value between equal ends, so this case has its own result.
  EXPECT_EQ(RangeInt(5, 5).GetRandom(), 5) << "equal ends give Min";
  const RangeInt empty;
  EXPECT_EQ(empty.Min, 0);
  EXPECT_EQ(empty.Max, 0);
}

TEST_F(RangeTest, RangeFloatStaysWithinBothEndsAndClamps) {
  const RangeFloat range(-2, 3);
  for (int i = 0; i < 400; ++i) {
    const float v = range.GetRandom();
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 3);
  }
  EXPECT_FLOAT_EQ(range.Clamp(-5), -2);
  EXPECT_FLOAT_EQ(range.Clamp(9), 3);
  EXPECT_FLOAT_EQ(range.Clamp(1.5f), 1.5f);
  const RangeFloat reversed(3, -2);  // nothing reorders the ends
  // Min is compared first: 0 is below 3 and gives 3, although it is also above the Max of -2.
  EXPECT_FLOAT_EQ(reversed.Clamp(0), 3) << "below Min comes first";
}

TEST_F(RangeTest, VectorRangesDrawPerComponentInOrderWithTheSharedGenerator) {
  RangeVec3 range;
  range.Min = {0, 10, 20};
  range.Max = {1, 11, 21};
  engine.GetRandom().InitState(7);
  const Vec3 drawn = range.GetRandom();
  // The same seed again restarts the sequence, so the draws below repeat those made inside
  // GetRandom.
  engine.GetRandom().InitState(7);
  Random& r = engine.GetRandom();
  // Declarators are evaluated from left to right. The same calls written as arguments of Vec3
  // would have no fixed order, and the comparison could fail.
  const float x = r.Range(0.0f, 1.0f), y = r.Range(10.0f, 11.0f), z = r.Range(20.0f, 21.0f);
  EXPECT_EQ(drawn, Vec3(x, y, z));
  RangeVec2 flat;
  flat.Min = {0, 0};
  flat.Max = {4, 8};
  engine.GetRandom().InitState(3);
  // One fraction t serves both axes, giving (4t, 8t), unlike GetRandom, which draws per component.
  const Vec2 point = flat.GetRandomPointOnLine();
  EXPECT_FLOAT_EQ(point.y, 2 * point.x) << "on the segment between the ends";
  engine.GetRandom().InitState(3);
  // A second draw for y would not change x, but it would break the line check above.
  EXPECT_FLOAT_EQ(point.x, 4 * engine.GetRandom().Value()) << "one draw for both components";
}

TEST_F(RangeTest, UniformScaleRangeAddsTheSameToEveryAxis) {
  const RangeVec3 range(Vec3{0.1f}, Vec3{0.3f});
  for (int i = 0; i < 20; ++i) {
    const Vec3 v = range.GetRandomPointOnLine();
    EXPECT_FLOAT_EQ(v.x, v.y);
    EXPECT_FLOAT_EQ(v.y, v.z);
    // Interpolating in floats can land a hair outside the ends, hence the small allowance.
    EXPECT_GE(v.x, 0.1f - 1e-6f);
    EXPECT_LE(v.x, 0.3f + 1e-6f);
  }
}

TEST_F(RangeTest, ReadsTheAuthoredForm) {
  std::string error;
  // A vector may be written as an array or as an object with x, y and z; Min and Max use one form
  // each.
  const auto json = json::Parse(R"({"Min": [1, 2, 3], "Max": {"x": 4, "y": 5, "z": 6}, "Bad": {"Min": "x"}})",
                                "shifter.json", error);
  ASSERT_TRUE(json) << error;
  JsonReader reader(*json, "shifter.json");
  RangeVec3 range;
  EXPECT_TRUE(range.Read(reader));
  EXPECT_EQ(range.Min, Vec3(1, 2, 3));
  EXPECT_EQ(range.Max, Vec3(4, 5, 6));
  RangeFloat bad(1, 2);
  std::optional<JsonReader> nested = reader.Object("Bad");
  ASSERT_TRUE(nested);
  EXPECT_FALSE(bad.Read(*nested));
  EXPECT_FLOAT_EQ(bad.Min, 1) << "a wrong type leaves the end as it was";
  ASSERT_FALSE(reader.Errors().empty());
  // The error arose in the nested reader but is found in the outer one's list, so checking the
  // outer reader covers both.
  EXPECT_NE(reader.Errors()[0].find("Min"), std::string::npos) << reader.Errors()[0];
}

}  // namespace
}  // namespace lv
