// The one-call skin shortcuts: they add what is missing and apply the active skin at once.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextLabel.h"
#include "game/skins/SkinExtensions.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

using namespace testing_skins;

// Calls the one-line shortcuts on many kinds of component and checks that each result is visible
// straight away. A shortcut finds or adds the object's SkinSetter, stores the tag in the matching
// module and writes the skin's value to the component. The expected values are mostly read back
// from the same skin, so the test does not depend on the fixture's colours.
TEST(SkinExtensionsTest, ShortcutsAddTheSetterAndModuleAndApplyAtOnce) {
  SkinsWorld world(1);
  Skin& skin = *world.skins[0];
  // Set before any shortcut runs, because the shortcuts read the skin at the moment of the call
  // and this test runs no frame afterwards.
  skin.SetColor(kRoad, Color(0.2f, 0.4f, 0.6f, 1));
  SceneObject& o = world.engine.CreateObject("Thing");
  MeshRenderer& mesh = o.AddComponent<MeshRenderer>();
  RendererExtensions::SkinSetBaseColorType(mesh, kRoad);
  RendererExtensions::SkinSetEmissionColorType(mesh, kVeil);
  SkinSetter* setter = o.GetComponent<SkinSetter>();
  ASSERT_NE(setter, nullptr);
  EXPECT_EQ(mesh.GetMaterial().GetColor(Material::BaseColorId()), skin.GetColor(kRoad));
  EXPECT_EQ(mesh.GetMaterial().GetColor(Material::EmissionColorId()), skin.GetColor(kVeil));

  Camera& camera = o.AddComponent<Camera>();
  CameraExtensions::SkinSetBackgroundColorType(camera, kRoad);
  // The camera shortcut must reuse the setter that the mesh calls added. A second setter on the
  // object would split its modules between two owners.
  EXPECT_EQ(o.GetComponent<SkinSetter>(), setter);  // one setter per object
  EXPECT_EQ(camera.BackgroundColor(), skin.GetColor(kRoad));

  TextLabel& label = o.AddComponent<TextLabel>();
  GraphicExtensions::SkinSetColorType(label, kVeil);
  TextExtensions::SkinSetOutlineColorType(label, kRoad);
  EXPECT_EQ(label.color, skin.GetColor(kVeil));
  // The outline colour is kept in 8 bits per channel, so the tolerance is half a step; 0.6 * 255 =
  // 153.
  EXPECT_NEAR(label.outlineColor.b, 0.6f, 0.5f / 255);

  ParticleSystem& particles = o.AddComponent<ParticleSystem>();
  ParticleSystemExtensions::SkinSetStartColorType(particles, kRoad);
  ParticleSystemExtensions::SkinSetGradientColorOverLifetimeType(particles, kSky);
  ParticleSystemExtensions::SkinSetGradientColorBySpeedType(particles, kFog);
  EXPECT_EQ(particles.StartColor(), skin.GetColor(kRoad));
  // Compares the contents of the gradients, not their addresses, so it holds whether or not the
  // particle system keeps its own copy.
  EXPECT_EQ(particles.colorOverLifetime.color, *skin.GetGradient(kSky));
  EXPECT_EQ(particles.colorBySpeed.color, *skin.GetGradient(kFog));

  TrailRenderer& trail = o.AddComponent<TrailRenderer>();
  TrailRendererExtensions::SkinSetGradientType(trail, kSky);
  EXPECT_EQ(trail.ColorGradient(), *skin.GetGradient(kSky));

  // A second object without a setter, so the first sprite shortcut has to add one and the next has
  // to find it.
  SceneObject& badge = world.engine.CreateObject("Badge");
  SpriteRenderer& sprite = badge.AddComponent<SpriteRenderer>();
  auto picture = MakeSprite("badge");
  // The picture has to be in the skin first, since the shortcut below applies it immediately.
  skin.SetSprite(kBadge, picture);
  SpriteRendererExtensions::SkinSetSpriteType(sprite, kBadge);
  SpriteRendererExtensions::SkinSetColorType(sprite, kRoad);
  EXPECT_EQ(sprite.GetSprite(), picture);
  EXPECT_EQ(sprite.GetColor(), skin.GetColor(kRoad));
}

}  // namespace
}  // namespace lv
