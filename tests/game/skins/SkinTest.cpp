// Skins: lookups and edits by tag, default filling, re-alignment and blending.
#include <gtest/gtest.h>

#include "game/skins/Skin.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

using namespace testing_skins;

// Checks a Skin by itself: entries are read and written by tag, filled or re-aligned from a tag
// registry, and blended into a new skin by Skin::Lerp. Registries and one-colour skins come from
// the shared fixture. A skin made by Create or Lerp fills itself from the registry of a live skins
// manager, so the tests that need those defaults build a SkinsWorld first. Without a world such a
// skin starts with no entries, and what a test expects depends on that.
TEST(SkinTest, LookupsFindTheFirstEntryOrADefault) {
  auto registry = MakeRegistry();
  Skin skin;
  skin.Initialize(*registry);
  ASSERT_EQ(skin.Colors.size(), 3u);  // the not-set tag gets no entry
  EXPECT_EQ(skin.GetColor(kRoad), Color::White());
  EXPECT_EQ(skin.GetColor(SkinTag("Missing", SkinTagType::Color)), Color::Clear());
  EXPECT_EQ(skin.GetColor(SkinTag::NotSetColor), Color::Clear());
  // References are compared here, not gradient contents, so a miss must hand out the same object
  // that DefaultGradient returns.
  EXPECT_EQ(skin.GetGradient(SkinTag("Missing", SkinTagType::Gradient)), Skin::DefaultGradient());
  EXPECT_EQ(skin.GetSprite(kBadge), nullptr);
  EXPECT_TRUE(skin.GetGradients(SkinTag("Missing", SkinTagType::Gradient)).empty());

  // kSky is the first gradient tag the fixture registers, so entry 0 is the one the next lookup
  // finds.
  skin.Gradients[0].Gradient = nullptr;  // an empty entry also gives the default
  EXPECT_EQ(skin.GetGradient(kSky), Skin::DefaultGradient());
}

TEST(SkinTest, DuplicateTagsShowOnlyTheFirstEntryExceptInTheListLookups) {
  Skin skin;
  skin.Colors = {SkinColor(kRoad, Color::Red()), SkinColor(kRoad, Color::Green())};
  auto g1 = std::make_shared<Gradient>(), g2 = std::make_shared<Gradient>();
  skin.Gradients = {SkinGradient(kSky, g1), SkinGradient(kSky, g2)};
  EXPECT_EQ(skin.GetColor(kRoad), Color::Red());
  // Writing follows the same first-match rule as reading, so the second kRoad entry stays green.
  skin.SetColor(kRoad, Color::Black());
  EXPECT_EQ(skin.Colors[0].Color, Color::Black());
  EXPECT_EQ(skin.Colors[1].Color, Color::Green());
  EXPECT_EQ(skin.GetGradients(kSky), (std::vector<GradientRef>{g1, g2}));
  EXPECT_EQ(skin.GetGradient(kSky), g1);  // shared, not copied
  skin.SetColor(kVeil, Color::Red());     // not held: nothing added
  EXPECT_EQ(skin.Colors.size(), 2u);
  auto sprite = MakeSprite("badge");
  // The entry is put in first with no sprite, because setting a tag that is not held adds nothing.
  // The size of 1 below shows the empty value was replaced.
  skin.Sprites = {SkinSprite(kBadge, nullptr)};
  skin.SetSprite(kBadge, sprite);
  EXPECT_EQ(skin.GetSprite(kBadge), sprite);
  EXPECT_EQ(skin.GetSprites(kBadge).size(), 1u);
}

TEST(SkinTest, LerpBlendsColoursAndSamplesGradientsAtSixKeys) {
  auto registry = MakeRegistry();
  // The alphas differ too, so the road check covers every channel: at t = 0.5 it expects (0.5, 0,
  // 0.5, 0.5).
  SkinRef red = MakeSkin(*registry, Color(1, 0, 0, 1));
  SkinRef blue = MakeSkin(*registry, Color(0, 0, 1, 0));
  red->SetSprite(kBadge, MakeSprite("badge"));
  for (float t : {0.0f, 0.5f, 1.0f}) {
    SkinRef mixed = Skin::Lerp(*red, *blue, t);
    ASSERT_EQ(mixed->Colors.size(), 3u);
    EXPECT_EQ(mixed->Colors[1].SkinTag, kVeil);
    EXPECT_EQ(mixed->GetColor(kRoad), Color(1 - t, 0, t, 1 - t)) << t;
    const Gradient& g = *mixed->GetGradient(kSky);
    ASSERT_EQ(g.ColorKeys().size(), 6u);
    ASSERT_EQ(g.AlphaKeys().size(), 2u);
    // The keys are not evenly spaced: there is none at 1/6, and steps of one sixth start only at
    // 1/3.
    const float times[] = {0, 1 / 3.0f, 0.5f, 2 / 3.0f, 5 / 6.0f, 1};
    for (int k = 0; k < 6; ++k) {
      EXPECT_NEAR(g.ColorKeys()[k].time, times[k], 1e-6);
      // Left runs red to black, right blue to black: both fade by (1 - time).
      const float fade = 1 - times[k];
      // For example, t = 0.5 at the key 1/3 gives a red of 0.5 * 2/3, about 0.333.
      EXPECT_NEAR(g.ColorKeys()[k].color.r, (1 - t) * fade, 1e-5);
      EXPECT_NEAR(g.ColorKeys()[k].color.b, t * fade, 1e-5);
    }
    // MakeSkin gives its gradients no alpha keys, so both ends stay opaque although blue's flat
    // colour has alpha 0.
    EXPECT_EQ(g.AlphaKeys()[0].alpha, 1);
    EXPECT_EQ(g.AlphaKeys()[1].alpha, 1);
    EXPECT_EQ(mixed->GetSprite(kBadge), nullptr);  // sprites are not blended
  }
  // The blend factor is held to 0..1: 2 acts as 1 and -1 acts as 0.
  EXPECT_EQ(Skin::Lerp(*red, *blue, 2)->GetColor(kRoad), Skin::Lerp(*red, *blue, 1)->GetColor(kRoad));
  EXPECT_EQ(Skin::Lerp(*red, *blue, -1)->GetColor(kRoad), red->GetColor(kRoad));
  EXPECT_NE(Skin::Lerp(*red, *blue, 0.5f), Skin::Lerp(*red, *blue, 0.5f));  // a new skin every call
}

TEST(SkinTest, LerpPairsByPositionAndKeepsDefaultsBeyondTheShorterSource) {
  testing_skins::SkinsWorld world;  // the blended skin fills itself from the manager's registry
  auto five = std::make_shared<SkinsTagManager>();
  for (const char* n : {"A", "B", "C", "D", "E"}) five->Register(SkinTag(n, SkinTagType::Color));
  world.manager->SetSkinsTagManager(five);
  Skin left, right;
  left.Initialize(*five);
  for (SkinColor& e : left.Colors) e.SetColor(Color::Black());
  // Three entries meet the left skin's five. Positions 0 to 2 are blended although the tags
  // differ, while 3 and 4 keep the white of the freshly filled skin, not the left skin's black.
  right.Colors = {SkinColor(kRoad, Color::Red()), SkinColor(kRoad, Color::Red()), SkinColor(kRoad, Color::Red())};
  SkinRef mixed = Skin::Lerp(left, right, 1);
  ASSERT_EQ(mixed->Colors.size(), 5u);
  EXPECT_EQ(mixed->Colors[2].Color, Color::Red());
  EXPECT_EQ(mixed->Colors[2].SkinTag.Name(), "C");  // the left skin's tag
  EXPECT_EQ(mixed->Colors[3].Color, Color::White());
  EXPECT_EQ(mixed->Colors[4].Color, Color::White());
}

TEST(SkinTest, LerpWithoutARegistryStillCoversTheSharedPositions) {
  Skin left, right;
  // No manager exists, so the blended skin has no entries of its own and the one shared position
  // has to be added by the blend.
  left.Colors = {SkinColor(kRoad, Color::Black())};
  right.Colors = {SkinColor(kRoad, Color::White())};
  SkinRef mixed = Skin::Lerp(left, right, 0.5f);
  ASSERT_EQ(mixed->Colors.size(), 1u);
  EXPECT_EQ(mixed->GetColor(kRoad), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(SkinTest, UpdateSkinFollowsTheRegistryOrderAndAddsDefaults) {
  auto registry = MakeRegistry();
  Skin skin;
  // Gone is not registered, Veil is out of place, and Road and Button are absent. The update drops
  // Gone, moves Veil to position 1 with its green, and adds defaults for the other two.
  skin.Colors = {SkinColor(SkinTag("Gone", SkinTagType::Color), Color::Red()), SkinColor(kVeil, Color::Green())};
  skin.UpdateSkin(*registry);
  ASSERT_EQ(skin.Colors.size(), 3u);
  EXPECT_EQ(skin.Colors[0].SkinTag, kRoad);
  EXPECT_EQ(skin.Colors[0].Color, Color::White());
  EXPECT_EQ(skin.Colors[1].Color, Color::Green());
  EXPECT_EQ(skin.GetColor(SkinTag("Gone", SkinTagType::Color)), Color::Clear());
  ASSERT_EQ(skin.Gradients.size(), 2u);
  EXPECT_EQ(*skin.Gradients[1].Gradient, Gradient());
  ASSERT_EQ(skin.Sprites.size(), 1u);
  EXPECT_EQ(skin.Sprites[0].Sprite, nullptr);
}

TEST(SkinTest, ANewSkinFillsItselfOnlyWhileAManagerExists) {
  // This has to run before the world is built, since a live manager would already give the skin
  // its entries.
  EXPECT_TRUE(Skin::Create()->Colors.empty());
  testing_skins::SkinsWorld world;
  SkinRef made = Skin::Create();
  EXPECT_EQ(made->Colors.size(), 3u);
  EXPECT_EQ(made->Gradients.size(), 2u);
  EXPECT_EQ(made->Sprites.size(), 1u);
}

}  // namespace
}  // namespace lv
