// Every shipped theme, and any theme added to the list later, must be readable before it
// is ever drawn: its text colours against everything they are set over, and the things on
// the road against the road.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/skins/ColorContrast.h"
#include "game/skins/SkinsLoader.h"

namespace lv {
namespace {

using namespace color_contrast;

const std::string kSkinsList = std::string(LV_SOURCE_DIR) + "/content/skins/skins.json";

Color ColorOf(const Skin& skin, const char* tag) { return skin.GetColor(SkinTag(tag, SkinTagType::Color)); }

std::vector<Color> GradientKeys(const Skin& skin, const char* tag) {
  std::vector<Color> keys;
  for (const GradientColorKey& key : skin.GetGradient(SkinTag(tag, SkinTagType::Gradient))->ColorKeys())
    keys.push_back(key.color);
  return keys;
}

class ThemeReadabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content = SkinsLoader::Load(kSkinsList);
    for (const std::string& e : content.errors) ADD_FAILURE() << e;
    ASSERT_FALSE(content.skins.empty());
  }
  SkinsContent content;
};

TEST(ColorContrastTest, ContrastAndDifferenceHaveTheirKnownValues) {
  EXPECT_NEAR(ContrastRatio(Color::White(), Color::Black()), 21, 0.01);
  EXPECT_NEAR(ContrastRatio(Color::Black(), Color::White()), 21, 0.01);
  EXPECT_NEAR(ContrastRatio(Color{0.5f, 0.5f, 0.5f, 1}, Color{0.5f, 0.5f, 0.5f, 1}), 1, 1e-6);
  // The usual mid grey that just passes on white: #767676.
  EXPECT_NEAR(ContrastRatio(Color{0x76 / 255.0f, 0x76 / 255.0f, 0x76 / 255.0f, 1}, Color::White()), 4.54, 0.01);
  EXPECT_NEAR(DeltaE(Color::White(), Color::Black()), 100, 0.01);
  EXPECT_NEAR(DeltaE(Color{1, 0, 0, 1}, Color{1, 0, 0, 0}), 0, 1e-6);  // alpha plays no part
  const Color half = Over(Color{1, 1, 1, 0.5f}, Color::Black());
  EXPECT_NEAR(half.r, 0.5f, 1e-6);
  EXPECT_EQ(half.a, 1);
}

// Labels sit over the sky (the background and every key of its gradient), over the road
// and its fog in the distance, over their own outline, and on the result screen over the
// scrim, whatever shows through it (from black to white).
TEST_F(ThemeReadabilityTest, TextReadsOnEverythingItIsDrawnOver) {
  for (const SkinRef& skin : content.skins) {
    const Color text = ColorOf(*skin, "Text");
    const Color scrim = ColorOf(*skin, "Scrim");
    std::vector<std::pair<std::string, Color>> behind{{"Background", ColorOf(*skin, "Background")},
                                                      {"Road", ColorOf(*skin, "Road")},
                                                      {"TextOutline", ColorOf(*skin, "TextOutline")},
                                                      {"Scrim over black", Over(scrim, Color::Black())},
                                                      {"Scrim over white", Over(scrim, Color::White())}};
    for (const Color& key : GradientKeys(*skin, "GradientBackground")) behind.emplace_back("GradientBackground", key);
    for (const Color& key : GradientKeys(*skin, "Fog")) behind.emplace_back("Fog", key);
    for (const auto& [name, colour] : behind)
      EXPECT_GE(ContrastRatio(text, colour), kReadableText) << skin->name << ": Text on " << name;

    for (const Color& under : {Over(scrim, Color::Black()), Over(scrim, Color::White())})
      EXPECT_GE(ContrastRatio(ColorOf(*skin, "TextAccent"), under), kReadableText) << skin->name << ": TextAccent";
    EXPECT_GE(ContrastRatio(ColorOf(*skin, "ButtonText"), ColorOf(*skin, "Button")), kReadableText)
        << skin->name << ": ButtonText on Button";
  }
}

// A theme cannot hide what the player must react to: everything on the road stands apart
// from it at a glance, and the ramp's arrow from the ramp.
TEST_F(ThemeReadabilityTest, ThingsOnTheRoadStandApartFromIt) {
  constexpr float kApart = 20;
  for (const SkinRef& skin : content.skins) {
    const Color road = ColorOf(*skin, "Road");
    for (const char* item : {"PickUp", "Obstacle", "Ramp", "Hole", "Veil"})
      EXPECT_GE(DeltaE(ColorOf(*skin, item), road), kApart) << skin->name << ": " << item << " on Road";
    EXPECT_GE(DeltaE(ColorOf(*skin, "RampArrow"), ColorOf(*skin, "Ramp")), kApart) << skin->name << ": RampArrow";
    EXPECT_GE(DeltaE(ColorOf(*skin, "PickUp"), ColorOf(*skin, "Obstacle")), kApart) << skin->name << ": PickUp";
  }
}

}  // namespace
}  // namespace lv
