// Colour gradients: defaults, blend and fixed modes, the stored form.
#include "engine/curve/Gradient.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/curve/GradientJson.h"

namespace lv {
namespace {

// The label names the sampled case, since one test calls this several times.
void ExpectColor(const Color& c, const Color& e, const char* what) {
  EXPECT_NEAR(c.r, e.r, 1e-5f) << what;
  EXPECT_NEAR(c.g, e.g, 1e-5f) << what;
  EXPECT_NEAR(c.b, e.b, 1e-5f) << what;
  EXPECT_NEAR(c.a, e.a, 1e-5f) << what;
}

TEST(GradientTest, DefaultIsOpaqueWhite) {
  const Gradient g;
  ASSERT_EQ(g.ColorKeys().size(), 2u);
  ASSERT_EQ(g.AlphaKeys().size(), 2u);
  EXPECT_FLOAT_EQ(g.ColorKeys()[1].time, 1);
  // The times -1 and 2 lie outside the keys and must still give the end colour.
  for (float t : {-1.0f, 0.0f, 0.4f, 1.0f, 2.0f}) ExpectColor(g.Evaluate(t), Color::White(), "default");
}

TEST(GradientTest, BlendModeInterpolatesColourAndAlphaSeparately) {
  const Gradient g({{Color::Red(), 0}, {Color::Green(), 0.5f}, {Color{0, 0, 1}, 1}}, {{1, 0}, {0, 1}});
  // A time of 0.25 is halfway from red at 0 to green at 0.5, but only a quarter of the way along
  // the alpha keys, which run from 1 to 0 over the whole range: 0.75.
  ExpectColor(g.Evaluate(0.25f), {0.5f, 0.5f, 0, 0.75f}, "between red and green");
  ExpectColor(g.Evaluate(0.75f), {0, 0.5f, 0.5f, 0.25f}, "between green and blue");
  ExpectColor(g.Evaluate(0.5f), {0, 1, 0, 0.5f}, "on a key");
}

TEST(GradientTest, OutsideTheKeysHoldsTheEndKeys) {
  // A single alpha key holds at all times, so both samples below have alpha 0.5 although neither
  // lies on it.
  const Gradient g({{Color::Red(), 0.2f}, {Color::Green(), 0.8f}}, {{0.5f, 0.3f}});
  ExpectColor(g.Evaluate(0.1f), {1, 0, 0, 0.5f}, "before the first key");
  ExpectColor(g.Evaluate(0.9f), {0, 1, 0, 0.5f}, "after the last key");
}

TEST(GradientTest, FixedModeSteps) {
  const Gradient g({{Color::Red(), 0.3f}, {Color::Green(), 0.6f}, {Color{0, 0, 1}, 1}}, {{1, 0}, {1, 1}},
                   GradientMode::Fixed);
  // Fixed mode takes the colour of the first key at or after the time, without blending: 0.3 is
  // still red, while 0.31 already belongs to the key at 0.6.
  ExpectColor(g.Evaluate(0.2f), Color::Red(), "before the first key");
  ExpectColor(g.Evaluate(0.3f), Color::Red(), "on the first key");
  ExpectColor(g.Evaluate(0.31f), Color::Green(), "up to the next key");
  ExpectColor(g.Evaluate(0.6f), Color::Green(), "on the second key");
  ExpectColor(g.Evaluate(0.99f), Color{0, 0, 1}, "last step");
}

TEST(GradientTest, KeysAreSortedAndClamped) {
  const Gradient g({{Color::Green(), 3}, {Color::Red(), -1}}, {});
  // The key given at -1 comes first and is moved to 0, the one at 3 is moved to 1.
  EXPECT_FLOAT_EQ(g.ColorKeys()[0].time, 0);
  EXPECT_FLOAT_EQ(g.ColorKeys()[1].time, 1);
  ExpectColor(g.Evaluate(0), Color::Red(), "sorted");
  EXPECT_EQ(g.AlphaKeys().size(), 2u) << "no alpha keys: the opaque default pair";
}

TEST(GradientTest, StoredFormReadsBackWhatItWrites) {
  const Gradient g({{Color{0.1f, 0.2f, 0.3f}, 0}, {Color{0.9f, 0.8f, 0.7f}, 0.4f}}, {{0.5f, 0}, {1, 1}},
                   GradientMode::Fixed);
  // Kept in a named variable because the reader refers to it rather than copying it.
  const Json stored = ToJson(g);
  JsonReader reader(stored, "skin");
  const std::optional<Gradient> back = GradientFromJson(reader);
  ASSERT_TRUE(back);
  // Colours, alphas, key times and the fixed mode all take part, as none of them has its default
  // value throughout.
  EXPECT_TRUE(*back == g);
  EXPECT_TRUE(reader.Ok());
}

TEST(GradientTest, MalformedStoredFormIsReportedByName) {
  // The fragment is what the first reported error must contain: the path of the bad field where
  // there is one.
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Errors inside a list carry the index and field, as in colorKeys[0].r. The last case is no
  // object at all, so there is no field to name and the message speaks of the expected object.
  for (const Case& c : {Case{R"({"mode": 5})", "mode"}, Case{R"({"colorKeys": 3})", "colorKeys"},
                        Case{R"({"colorKeys": [{"r": "red"}]})", "colorKeys[0].r"},
                        Case{R"({"alphaKeys": [7]})", "alphaKeys[0]"}, Case{R"([1, 2])", "object"}}) {
    std::string error;
    const std::optional<Json> json = json::Parse(c.text, "skin", error);
    // Each text is valid JSON with the wrong shape, so the refusal below has to come from the
    // gradient reader and not from the parser.
    ASSERT_TRUE(json) << error;
    JsonReader reader(*json, "skin");
    EXPECT_FALSE(GradientFromJson(reader)) << c.text;
    ASSERT_FALSE(reader.Errors().empty()) << c.text;
    EXPECT_NE(reader.Errors()[0].find(c.fragment), std::string::npos) << reader.Errors()[0];
  }
}

}  // namespace
}  // namespace lv
