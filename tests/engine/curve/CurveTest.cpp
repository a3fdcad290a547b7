// Keyed curves: the camera and fill-bar shapes the game builds, clamping, tangents.
#include "engine/curve/Curve.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/curve/CurveJson.h"

namespace lv {
namespace {

TEST(CurveTest, TwoFlatKeysGiveTheSmoothStep) {
  // The follow camera's arm-length curve: keys (0, min) and (N - 1, max), flat tangents.
  const float min = 2, max = 8, last = 9;
  const Curve arm = Curve::EaseInOut(0, min, last, max);
  for (float length : {0.0f, 1.0f, 2.5f, 4.5f, 7.0f, 9.0f}) {
    const float u = length / last;
    EXPECT_NEAR(arm.Evaluate(length), min + (max - min) * (3 * u * u - 2 * u * u * u), 1e-4f) << length;
  }
  EXPECT_FLOAT_EQ(arm.Evaluate(-3), min) << "held at the end value before the first key";
  EXPECT_FLOAT_EQ(arm.Evaluate(40), max) << "held at the end value after the last key";
}

TEST(CurveTest, TwoSmoothedKeysGiveTheStraightLine) {
  // The fill bar: keys (0, 0) and (maximum length, 1), smoothed tangents.
  const Curve fill = Curve::Linear(0, 0, 12, 1);
  for (float length : {0.0f, 3.0f, 6.0f, 11.0f, 12.0f}) EXPECT_NEAR(fill.Evaluate(length), length / 12, 1e-5f);
  EXPECT_FLOAT_EQ(fill.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(fill.Evaluate(13), 1);
  EXPECT_FLOAT_EQ(fill.Keys()[0].outTangent, 1.0f / 12);
}

TEST(CurveTest, DecreasingCurveAndEqualKeyTimes) {
  const Curve down = Curve::EaseInOut(0, 6, 4, 2);
  EXPECT_NEAR(down.Evaluate(2), 4, 1e-5f);
  // A veil of one segment puts both keys at 0: the curve must stay finite and pick a key.
  const Curve degenerate = Curve::EaseInOut(0, 2, 0, 8);
  EXPECT_FLOAT_EQ(degenerate.Evaluate(-1), 2);
  EXPECT_FLOAT_EQ(degenerate.Evaluate(0), 8);
  EXPECT_FLOAT_EQ(degenerate.Evaluate(5), 8);
  const Curve smooth = Curve::Linear(0, 0, 0, 1);
  EXPECT_FLOAT_EQ(smooth.Keys()[0].inTangent, 0) << "no slope between keys at one time";
}

TEST(CurveTest, HermiteUsesTheTangents) {
  // Slope 1 leaving (0, 0) and arriving at (1, 1): the straight line y = x.
  Curve line({{1, 1, 1, 1}, {0, 0, 1, 1}});
  EXPECT_FLOAT_EQ(line.Keys()[0].time, 0) << "keys are sorted by time";
  EXPECT_NEAR(line.Evaluate(0.25f), 0.25f, 1e-6f);
  // An out tangent of 4 with flat arrival overshoots the end value before settling:
  // h10(0.75) * 4 + h01(0.75) = 0.046875 * 4 + 0.84375.
  Curve bump({{0, 0, 0, 4}, {1, 1, 0, 0}});
  EXPECT_NEAR(bump.Evaluate(0.75f), 1.03125f, 1e-6f);
  EXPECT_FLOAT_EQ(bump.Evaluate(1), 1);
}

TEST(CurveTest, KeysAndSmoothingOfAMiddleKey) {
  Curve c;
  EXPECT_FLOAT_EQ(c.Evaluate(1), 0) << "no keys";
  c.AddKey(2, 4);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 4) << "one key holds everywhere";
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(1, 3), 1);
  c.SmoothTangents(1);
  EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 2) << "slope between the neighbours (0,0) and (2,4)";
  c.SetFlatTangents(1);
  EXPECT_FLOAT_EQ(c.Keys()[1].outTangent, 0);
  c.SmoothTangents(7);  // out of range: ignored
  EXPECT_NEAR(c.Evaluate(1), 3, 1e-6f);
}

TEST(CurveTest, AuthoredFormReadsBackAndReportsMistakes) {
  const Curve fade({{0, 0, 0, 2}, {1, 1, 0.5f, 0}});
  const Json stored = ToJson(fade);  // the reader keeps a reference: the JSON must outlive it
  JsonReader reader(stored, "popups.json");
  const std::optional<Curve> back = CurveFromJson(reader);
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == fade);
  for (const char* text : {R"({"keys": [{"value": 1}]})", R"({"keys": [{"time": "soon"}]})", R"({"keys": 4})", "[]"}) {
    std::string error;
    const std::optional<Json> json = json::Parse(text, "popups.json", error);
    ASSERT_TRUE(json) << error;
    JsonReader bad(*json, "popups.json");
    EXPECT_FALSE(CurveFromJson(bad)) << text;
    ASSERT_FALSE(bad.Errors().empty()) << text;
    EXPECT_NE(bad.Errors()[0].find("popups.json"), std::string::npos) << bad.Errors()[0];
  }
}

}  // namespace
}  // namespace lv
