// Skin setters: which modules each kind of object gets and in what order, how they apply
// the skin in force, level pieces, following blends, and the module registry.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/level/LevelInfo.h"
#include "game/skins/SkinSetter.h"
#include "tests/game/skins/SkinsFixture.h"

namespace lv {
namespace {

using namespace testing_skins;

// Builds objects with chosen components and checks how a SkinSetter picks, runs and releases its
// modules. The setter selects modules from the components beside it; on the first frame they write
// the active skin's values for their authored tags, and later they follow the manager's skin
// changes. A module in Lerp mode also follows the steps of a blend, while a piece of a level keeps
// its level's skin. Tests write tag fields before that first frame, because a plain field write
// applies nothing by itself.
template <class... Components>
SkinSetter& Build(Engine& engine, const char* name = "Object") {
  // The scope lasts until the function returns, so the object has all its components, the setter
  // included, when it closes.
  Engine::ConstructionScope scope(engine);
  SceneObject& o = engine.CreateObject(name);
  (o.AddComponent<Components>(), ...);
  // Added last, after the components that decide which modules it gets.
  return o.AddComponent<SkinSetter>();
}

// Dereferencing the base pointer makes typeid report the actual module class, so the list
// describes both kind and order.
std::vector<const std::type_info*> Kinds(const SkinSetter& setter) {
  std::vector<const std::type_info*> out;
  for (SkinSetterModuleBase* m : setter.Modules()) out.push_back(&typeid(*m));
  return out;
}

// Gives the expected classes in the same form as Kinds, so the two vectors compare element by
// element and a wrong order fails.
template <class... Modules>
std::vector<const std::type_info*> Expect() {
  return {&typeid(Modules)...};
}

TEST(SkinSetterTest, EachKindOfObjectGetsItsModulesInOrder) {
  Engine engine;
  // The renderer is added before the light, yet the light module comes first: the order is the
  // setter's own and does not follow the components.
  EXPECT_EQ(Kinds(Build<MeshRenderer, Light>(engine)), (Expect<SkinSetterModuleLight, SkinSetterModuleRenderer>()));
  EXPECT_EQ(Kinds(Build<UIRect>(engine)), (Expect<SkinSetterModuleMaterial>()));
  EXPECT_EQ(Kinds(Build<Camera>(engine)), (Expect<SkinSetterModuleCamera>()));
  // A particle system gets the renderer module as well as its own, because its material can be
  // skinned too.
  EXPECT_EQ(Kinds(Build<ParticleSystem>(engine)),
            (Expect<SkinSetterModuleParticleSystem, SkinSetterModuleRenderer>()));
  // A label counts as a graphic and as text, so its fill and its outline are handled by separate
  // modules.
  EXPECT_EQ(Kinds(Build<TextLabel>(engine)), (Expect<SkinSetterModuleGraphic, SkinSetterModuleText>()));
  EXPECT_EQ(Kinds(Build<UIImage>(engine)), (Expect<SkinSetterModuleGraphic>()));
  EXPECT_EQ(Kinds(Build<TrailRenderer>(engine)), (Expect<SkinSetterModuleRenderer, SkinSetterModuleTrailRenderer>()));
  // A sprite renderer gets its own module only, without the general renderer module that trails
  // and particle systems receive.
  EXPECT_EQ(Kinds(Build<SpriteRenderer>(engine)), (Expect<SkinSetterModuleSpriteRenderer>()));

  // Held by pointer so that it can be closed in the middle of the test, once the material is in
  // place.
  Engine::ConstructionScope* scope = new Engine::ConstructionScope(engine);
  SceneObject& sky = engine.CreateObject("Sky");
  // The same component gave one module above; the gradient shader on its material is what brings
  // in the second one.
  sky.AddComponent<SpriteRenderer>().SetSharedMaterial(std::make_shared<Material>(Material::kSpritesGradientShader));
  SkinSetter& skySetter = sky.AddComponent<SkinSetter>();
  delete scope;
  EXPECT_EQ(Kinds(skySetter), (Expect<SkinSetterModuleSpriteGradient, SkinSetterModuleSpriteRenderer>()));
  // The listed modules are the setter's own authored settings, with their targets found.
  EXPECT_EQ(skySetter.Modules()[1], &skySetter.SkinSetterModuleSpriteRenderer());
  // Selecting the modules must also fill in their targets, since this test never sets one.
  EXPECT_EQ(skySetter.SkinSetterModuleSpriteRenderer().Target(), sky.GetComponent<SpriteRenderer>());
}

TEST(SkinSetterTest, FirstFrameAppliesTheActiveSkinWithTheAuthoredTags) {
  SkinsWorld world(2);
  // Made active before the first frame, which is when the setter looks for a skin to apply.
  world.manager->SetActiveSkin(world.skins[0]);
  SkinSetter& setter = Build<MeshRenderer, Camera>(world.engine);
  setter.SkinSetterModuleRenderer().baseColorType = kRoad;
  setter.SkinSetterModuleCamera().backgroundColorType = kVeil;
  auto& renderer = *setter.Owner().GetComponent<MeshRenderer>();
  auto shared = MakeMaterial();
  // Kept in `shared` as well, so the test can tell a write to the renderer's own material from one
  // to the material that other objects may use.
  renderer.SetSharedMaterial(shared);
  // Changed after the skin became active but before the frame. The setter reads the colour while
  // applying, so it sees green.
  world.skins[0]->SetColor(kVeil, Color::Green());
  world.engine.Tick(1 / 60.0f);
  EXPECT_EQ(renderer.GetMaterial().GetColor(Material::BaseColorId()), world.skins[0]->GetColor(kRoad));
  // Emission was not set: not written at all; and the shared material is untouched.
  EXPECT_FALSE(renderer.GetMaterial().HasColor(Material::EmissionColorId()));
  EXPECT_FALSE(shared->HasColor(Material::BaseColorId()));
  EXPECT_EQ(setter.Owner().GetComponent<Camera>()->BackgroundColor(), Color::Green());
}

TEST(SkinSetterTest, EveryModuleWritesItsTarget) {
  SkinsWorld world(1);
  Skin& skin = *world.skins[0];
  skin.SetColor(kRoad, Color(0.2f, 0.4f, 0.6f, 1));
  skin.SetColor(kVeil, Color(0.1f, 0.2f, 0.3f, 0.5f));
  // Three keys, so the two-colour sprite further down shows which of them it takes.
  const Gradient sky({{Color::Red(), 0}, {Color::Green(), 0.5f}, {Color::Black(), 1}}, {});
  skin.SetGradient(kSky, std::make_shared<Gradient>(sky));
  auto badge = MakeSprite("badge");
  skin.SetSprite(kBadge, badge);
  world.manager->SetActiveSkin(world.skins[0]);

  SkinSetter& lit = Build<Light>(world.engine);
  lit.SkinSetterModuleLight().colorType = kRoad;
  SkinSetter& image = Build<UIImage>(world.engine);
  image.SkinSetterModuleGraphic().colorType = kVeil;
  SkinSetter& label = Build<TextLabel>(world.engine);
  label.SkinSetterModuleText().outlineColorType = kRoad;
  SkinSetter& particles = Build<ParticleSystem>(world.engine);
  particles.SkinSetterModuleParticleSystem().startColorType = kRoad;
  particles.SkinSetterModuleParticleSystem().gradientColorOverLifetimeType = kSky;
  SkinSetter& trail = Build<TrailRenderer>(world.engine);
  trail.SkinSetterModuleTrailRenderer().gradientType = kSky;
  SkinSetter& sprite = Build<SpriteRenderer>(world.engine);
  sprite.SkinSetterModuleSpriteRenderer().spriteType = kBadge;
  sprite.SkinSetterModuleSpriteRenderer().colorType = kVeil;
  SkinSetter& gradientSprite = Build<SpriteRenderer>(world.engine);
  // Build has already closed its construction scope, so the modules were chosen without this
  // material and have to be chosen again.
  gradientSprite.Owner().GetComponent<SpriteRenderer>()->SetSharedMaterial(
      std::make_shared<Material>(Material::kSpritesGradientShader));
  gradientSprite.Initialize();  // re-checks now that the material is there
  gradientSprite.SkinSetterModuleSpriteGradient().gradientType = kSky;
  world.engine.Tick(1 / 60.0f);

  EXPECT_EQ(lit.Owner().GetComponent<Light>()->GetColor(), skin.GetColor(kRoad));
  EXPECT_EQ(image.Owner().GetComponent<UIImage>()->color, skin.GetColor(kVeil));
  const Color outline = label.Owner().GetComponent<TextLabel>()->outlineColor;
  EXPECT_FLOAT_EQ(outline.g, 102 / 255.0f);  // 0.4 in 8 bits
  EXPECT_EQ(label.Owner().GetComponent<TextLabel>()->color, Color::White());  // graphic module not set
  auto& ps = *particles.Owner().GetComponent<ParticleSystem>();
  EXPECT_EQ(ps.StartColor(), skin.GetColor(kRoad));
  EXPECT_EQ(ps.colorOverLifetime.color, sky);
  EXPECT_FALSE(ps.colorOverLifetime.enabled);  // switching it on is the author's choice
  // The tag for colour by speed was left unset, so this gradient keeps its default while its
  // neighbour is written.
  EXPECT_EQ(ps.colorBySpeed.color, Gradient());
  EXPECT_EQ(trail.Owner().GetComponent<TrailRenderer>()->ColorGradient(), sky);
  auto& sr = *sprite.Owner().GetComponent<SpriteRenderer>();
  EXPECT_EQ(sr.GetSprite(), badge);
  EXPECT_EQ(sr.GetColor(), skin.GetColor(kVeil));
  Material& m = gradientSprite.Owner().GetComponent<SpriteRenderer>()->GetMaterial();
  // The sprite shader takes only two colours: the first key goes to the top and the last to the
  // bottom, and the green one in the middle is lost.
  EXPECT_EQ(m.GetColor(Material::TopColorId()), Color::Red());
  EXPECT_EQ(m.GetColor(Material::BottomColorId()), Color::Black());
}

TEST(SkinSetterTest, TheMaterialModuleWritesBothColoursOfTheSharedMaterial) {
  SkinsWorld world(1);
  world.manager->SetActiveSkin(world.skins[0]);
  SkinSetter& setter = Build<UIRect>(world.engine);
  auto material = MakeMaterial();
  // The UIRect carries no material to find, so the target is given by hand. Writes go to this very
  // object and reach whatever else uses it.
  setter.SkinSetterModuleMaterial().SetTarget(material);
  setter.SkinSetterModuleMaterial().baseColorType = kButton;
  world.engine.Tick(1 / 60.0f);
  EXPECT_EQ(material->GetColor(Material::BaseColorId()), world.skins[0]->GetColor(kButton));
  // The renderer module leaves an unset colour alone, but this one writes it all the same, so a
  // material used here does not keep an emission colour of its own.
  EXPECT_EQ(material->GetColor(Material::EmissionColorId()), Color::Clear());  // not set: what the skin gives
}

TEST(SkinSetterTest, APieceOfALevelShowsItsLevelsSkin) {
  SkinsWorld world(3);
  world.manager->SetActiveSkin(world.skins[0]);
  SkinSetter* setter;
  {
    Engine::ConstructionScope scope(world.engine);
    SceneObject& piece = world.engine.CreateObject("Piece");
    // The level sits on the parent while the setter is on a child, so the setter has to look up
    // through its ancestors. It is set while the scope is open, before the setter starts.
    piece.AddComponent<LevelInfo>().SetLevel(3);
    SceneObject& post = piece.CreateChild("Post");
    post.AddComponent<MeshRenderer>();
    setter = &post.AddComponent<SkinSetter>();
    setter->SkinSetterModuleRenderer().baseColorType = kRoad;
    // Lerp mode is chosen so that a blend would reach this module if it followed the manager.
    setter->SkinSetterModuleRenderer().skinChangeType = SkinChangeType::Lerp;
  }
  MeshRenderer& renderer = *setter->Owner().GetComponent<MeshRenderer>();
  world.engine.Tick(1 / 60.0f);
  // The active skin is the first one, so this colour can only come from looking up the skin of
  // level 3.
  const Color level3 = world.manager->GetSkinForLevel(3)->GetColor(kRoad);
  EXPECT_EQ(renderer.GetMaterial().GetColor(Material::BaseColorId()), level3);
  world.manager->SetLerpTime(1);
  world.manager->ChangeSkin(world.skins[1]);
  // One thirtieth of a second into a blend of one second, when a module that followed it would
  // already have moved.
  world.engine.Tick(1 / 30.0f);
  EXPECT_EQ(renderer.GetMaterial().GetColor(Material::BaseColorId()), level3);  // no blend
}

TEST(SkinSetterTest, LerpModulesFollowEveryBlendStepAndNormalOnesOnlyTheChange) {
  SkinsWorld world(2, 1);
  // The starting skin is in force before the setters are built, so the first frame gives both
  // images the same colour to leave from.
  world.manager->SetActiveSkin(world.skins[0]);
  SkinSetter& lerping = Build<UIImage>(world.engine, "Lerping");
  lerping.SkinSetterModuleGraphic().colorType = kButton;
  // The change type is the only difference between the two setters, so any difference in the
  // colours comes from it.
  lerping.SkinSetterModuleGraphic().skinChangeType = SkinChangeType::Lerp;
  SkinSetter& normal = Build<UIImage>(world.engine, "Normal");
  normal.SkinSetterModuleGraphic().colorType = kButton;
  world.engine.Tick(1 / 30.0f);
  UIImage& a = *lerping.Owner().GetComponent<UIImage>();
  UIImage& b = *normal.Owner().GetComponent<UIImage>();
  world.manager->ChangeSkin(world.skins[1]);
  const Color target = world.skins[1]->GetColor(kButton);
  EXPECT_EQ(b.color, target);  // at once, when the change is announced
  std::vector<Color> seen;
  // 35 frames of 1/30 s last about 1.17 s. The blend is still moving around 0.2 s, at the sixth
  // and seventh frames, and has arrived by the last one.
  for (int i = 0; i < 35; ++i) {
    world.engine.Tick(1 / 30.0f);
    seen.push_back(a.color);
    EXPECT_EQ(b.color, target);
  }
  EXPECT_NE(seen[5], seen[6]);
  EXPECT_NE(seen[5], target);
  // The blend has to end exactly on the target, not merely close to it.
  EXPECT_EQ(seen.back(), target);
}

TEST(SkinSetterTest, SettingATagAppliesTheActiveSkinAtOnce) {
  SkinsWorld world(1);
  // Starts with no skin at all, so neither the first frame nor the first tag change has anything
  // to apply.
  world.manager->SetActiveSkin(nullptr);
  SkinSetter& setter = Build<Camera>(world.engine);
  world.engine.Tick(1 / 60.0f);
  Camera& camera = *setter.Owner().GetComponent<Camera>();
  const Color before = camera.BackgroundColor();
  // The tag is stored, but with no active skin the camera must keep its colour instead of taking
  // an empty one.
  setter.SkinSetterModuleCamera().SetBackgroundColorType(kVeil);  // no active skin yet
  EXPECT_EQ(camera.BackgroundColor(), before);
  world.manager->SetActiveSkin(world.skins[0]);
  // Assigns the tag that is already stored. With a skin in force, the camera shows its colour
  // without another frame.
  setter.SkinSetterModuleCamera().SetBackgroundColorType(kVeil);
  EXPECT_EQ(camera.BackgroundColor(), world.skins[0]->GetColor(kVeil));
  EXPECT_EQ(setter.SkinSetterModuleCamera().BackgroundColorType(), kVeil);
}

TEST(SkinSetterTest, AnInactiveSetterAppliesNothing) {
  SkinsWorld world(2);
  world.manager->SetActiveSkin(world.skins[0]);
  SkinSetter& setter = Build<UIImage>(world.engine);
  setter.SkinSetterModuleGraphic().colorType = kButton;
  world.engine.Tick(1 / 60.0f);
  UIImage& image = *setter.Owner().GetComponent<UIImage>();
  // The check covers both ways in: the change announced by the manager and the direct call to
  // SetSkin. Neither may touch the image.
  setter.SetIsActive(false);
  world.manager->ChangeSkin(world.skins[1]);
  setter.SetSkin(world.skins[1].get());
  EXPECT_EQ(image.color, world.skins[0]->GetColor(kButton));
  // Changes missed while inactive are not caught up on, so whoever reactivates a setter has to
  // call SetSkin, as the test does next.
  setter.SetIsActive(true);
  EXPECT_EQ(image.color, world.skins[0]->GetColor(kButton));  // nothing re-applied by itself
  setter.SetSkin(world.skins[1].get());
  EXPECT_EQ(image.color, world.skins[1]->GetColor(kButton));
}

TEST(SkinSetterTest, TheRegistryGetsAddsAndRemovesModules) {
  SkinsWorld world(2);
  // A bare UIRect starts with the material module alone, so the graphic module is certainly
  // missing.
  SkinSetter& setter = Build<UIRect>(world.engine);
  SkinSetterModuleGraphic* none = nullptr;
  // This overload reports the outcome as a bool and the module through its argument, whose type
  // selects the module to look for.
  EXPECT_FALSE(setter.GetModule(none));
  // Adds the module when it is missing; the second call must return the same one and not add a
  // duplicate.
  SkinSetterModuleGraphic& first = setter.GetModuleSafe<SkinSetterModuleGraphic>();
  EXPECT_EQ(&setter.GetModuleSafe<SkinSetterModuleGraphic>(), &first);
  // The named accessor reaches the same instance, so tags authored through it are the ones the
  // listed module applies.
  EXPECT_EQ(&setter.SkinSetterModuleGraphic(), &first);
  EXPECT_EQ(first.SkinSetter(), &setter);
  EXPECT_EQ(setter.Modules().size(), 2u);
  EXPECT_TRUE(setter.RemoveModule<SkinSetterModuleGraphic>());
  // The second removal finds nothing and says so with false, without an error.
  EXPECT_FALSE(setter.RemoveModule<SkinSetterModuleGraphic>());
  // GetModule only looks and never adds, unlike GetModuleSafe, so the removed module stays gone.
  EXPECT_EQ(setter.GetModule<SkinSetterModuleGraphic>(), nullptr);
  // Every module derives from the base: the first listed one is found.
  EXPECT_EQ(setter.GetModule<SkinSetterModuleBase>(), setter.Modules().front());
}

TEST(SkinSetterTest, ModulesStopFollowingWhenTheirSetterIsDestroyedOrTheyAreRemoved) {
  SkinsWorld world(2);
  SkinSetter& setter = Build<UIImage, MeshRenderer>(world.engine);
  world.engine.Tick(1 / 60.0f);
  // The image and the mesh renderer give two modules, and each subscribes to the manager for
  // itself.
  EXPECT_EQ(world.manager->OnActiveSkinChange.Count(), 2);
  setter.RemoveModule<SkinSetterModuleRenderer>();
  // Removing a module has to drop its subscription too, or the manager would go on calling a
  // module that no longer exists.
  EXPECT_EQ(world.manager->OnActiveSkinChange.Count(), 1);
  setter.Owner().Destroy();
  // The count is read after another frame, by which time the destruction must have taken effect.
  world.engine.Tick(1 / 60.0f);
  EXPECT_EQ(world.manager->OnActiveSkinChange.Count(), 0);
  world.manager->ChangeSkin(world.skins[1]);  // nothing left to call
}

TEST(SkinSetterTest, SettersOutliveTheManagerSafely) {
  // Held by pointer so that the whole world can be taken down at a chosen moment inside the test.
  auto world = std::make_unique<SkinsWorld>(2);
  SkinSetter& setter = Build<UIImage>(world->engine);
  world->engine.Tick(1 / 60.0f);
  // The reverse of the usual order: the manager goes first, so the modules later have to let go of
  // an event whose owner is already gone. There is nothing to compare; the test passes if every
  // step completes.
  world->manager->Owner().Destroy();
  world->engine.Tick(1 / 60.0f);
  setter.Owner().Destroy();
  world->engine.Tick(1 / 60.0f);
  world.reset();
}

}  // namespace
}  // namespace lv
