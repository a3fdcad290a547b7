// Setter groups toggling UI graphic tags, and the fog colour taken from a skin gradient.
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "engine/ui/UIImage.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterGroup.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

using namespace testing_skins;

// Covers two users of skin tags that are not setter modules themselves. The group collects the
// setters below its object in Initialize, and Toggle then switches the graphic tag of all of them
// between two choices and shows the new colour at once. The fog behaviour samples a skin gradient
// and writes the result to the engine's render settings.
TEST(SkinSetterGroupTest, ToggleAlternatesEveryGraphicBetweenTheTwoTags) {
  SkinsWorld world(1);
  world.skins[0]->SetColor(kButton, Color::Red());
  world.skins[0]->SetColor(kVeil, Color::Green());
  SceneObject& panel = world.engine.CreateObject("Panel");
  SkinSetterGroupGraphic& group = panel.AddComponent<SkinSetterGroupGraphic>();
  group.skinColorTypeOne = kButton;
  group.skinColorTypeTwo = kVeil;
  std::vector<UIImage*> images;
  for (int i = 0; i < 3; ++i) {
    SceneObject& child = panel.CreateChild("Button " + std::to_string(i));
    images.push_back(&child.AddComponent<UIImage>());
    child.AddComponent<SkinSetter>().SkinSetterModuleGraphic().SetColorType(kButton);
  }
  SceneObject& bare = panel.CreateChild("Bare");
  // Inactive children have to be collected too, or they would show the wrong tag when they are
  // switched on later.
  bare.SetActive(false);
  bare.AddComponent<SkinSetter>();  // inactive and without a graphic module yet
  // Called after the children exist, since it gathers what is below the panel at that moment:
  // three buttons and the bare one make four.
  group.Initialize();
  ASSERT_EQ(group.targetsSkinSetters.size(), 4u);
  // The first frame applies the authored tag, so the images are red before any toggle.
  world.engine.Tick(1 / 60.0f);
  for (UIImage* image : images) EXPECT_EQ(image->color, Color::Red());

  // The images start on the first tag, so the first toggle has to go to the second. No frame runs
  // between the toggle and the check.
  group.Toggle();
  for (UIImage* image : images) EXPECT_EQ(image->color, Color::Green());
  SkinSetter& bareSetter = *bare.GetComponent<SkinSetter>();
  // Toggling added the missing graphic module and stored the tag in it, although the object is
  // inactive and has no graphic to colour.
  ASSERT_NE(bareSetter.GetModule<SkinSetterModuleGraphic>(), nullptr);
  EXPECT_EQ(bareSetter.GetModule<SkinSetterModuleGraphic>()->ColorType(), kVeil);
  group.Toggle();
  for (UIImage* image : images) EXPECT_EQ(image->color, Color::Red());
}

TEST(SkinSetterGroupTest, FogTakesTheGradientColourMeasuredFromItsEnd) {
  SkinsWorld world(1);
  // Black at 0 and white at 1 make the grey value equal to the sampled position, so each result
  // shows where the gradient was read.
  world.skins[0]->SetGradient(kFog, std::make_shared<Gradient>(
                                        std::vector<GradientColorKey>{{Color::Black(), 0}, {Color::White(), 1}},
                                        std::vector<GradientAlphaKey>{}));
  SkinColorSetterFogBehaviour& fog = world.engine.CreateObject("Fog").AddComponent<SkinColorSetterFogBehaviour>();
  RenderSettings& settings = world.engine.Service<RenderSettings>();
  EXPECT_TRUE(settings.Fog());
  fog.FogCT = kFog;
  const struct {
    float height, grey;
  } cases[] = {{0.5f, 0.5f}, {0.2f, 0.8f}, {0, 1}, {1, 0}};
  for (const auto& c : cases) {
    // The sampled position is 1 - height: a height of 0.2 reads the gradient at 0.8, and a height
    // of 0 reads its white end.
    fog.fogColorGradientRelativeHeight = c.height;
    fog.ChangeSkin(world.skins[0].get());
    EXPECT_NEAR(settings.FogColor().r, c.grey, 1e-5) << c.height;
  }
  fog.FogCT = SkinTag("NoSuchFog", SkinTagType::Gradient);
  fog.ChangeSkin(world.skins[0].get());
  // A tag the skin lacks falls back to the default gradient. The height is still 1 from the last
  // case, so the sample is taken at 1 - 1 = 0.
  EXPECT_EQ(settings.FogColor(), Skin::DefaultGradient()->Evaluate(0));
  // Red marks the setting, so the next check can tell an untouched fog colour from one written for
  // a null skin.
  settings.SetFogColor(Color::Red());
  fog.ChangeSkin(nullptr);
  EXPECT_EQ(settings.FogColor(), Color::Red());
  // The tag of a new behaviour is the empty one with id 0, not a NotSet tag, whose id is the hash
  // of its name.
  EXPECT_EQ(SkinColorSetterFogBehaviour().FogCT.Id(), 0);
}

}  // namespace
}  // namespace lv
