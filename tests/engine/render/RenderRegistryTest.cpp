// The registry of lights and renderers: what is enabled and active is listed by kind, in
// the order it was enabled; disabling, deactivating and destroying take it out again.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace lv {
namespace {

TEST(RenderRegistryTest, ListsWhatIsEnabledByKindAndForgetsWhatGoes) {
  Engine engine;
  const RenderRegistry& registry = engine.Service<RenderRegistry>();
  SceneObject& a = engine.CreateObject("A");
  MeshRenderer& first = a.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial());
  SceneObject& parent = engine.CreateObject("Parent");
  MeshRenderer& second = parent.CreateChild("B").AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Box), MakeMaterial());
  Light& sun = engine.CreateObject("Sun").AddComponent<Light>();
  TrailRenderer& trail = engine.CreateObject("Trail").AddComponent<TrailRenderer>();
  ParticleSystem& sparks = engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
  SpriteRenderer& sprite = engine.CreateObject("Sprite").AddComponent<SpriteRenderer>();

  EXPECT_EQ(registry.Meshes(), (std::vector<MeshRenderer*>{&first, &second}));
  EXPECT_EQ(registry.Lights(), (std::vector<Light*>{&sun}));
  EXPECT_EQ(registry.Trails(), (std::vector<TrailRenderer*>{&trail}));
  EXPECT_EQ(registry.ParticleSystems(), (std::vector<ParticleSystem*>{&sparks}));
  EXPECT_EQ(registry.Sprites(), (std::vector<SpriteRenderer*>{&sprite}));
  EXPECT_TRUE(registry.SkinnedMeshes().empty());

  first.SetEnabled(false);
  EXPECT_EQ(registry.Meshes(), (std::vector<MeshRenderer*>{&second}));
  first.SetEnabled(true);  // back at the end: the order is that of enabling
  EXPECT_EQ(registry.Meshes(), (std::vector<MeshRenderer*>{&second, &first}));
  parent.SetActive(false);  // an inactive ancestor takes it out
  EXPECT_EQ(registry.Meshes(), (std::vector<MeshRenderer*>{&first}));
  parent.SetActive(true);
  EXPECT_EQ(registry.Meshes().size(), 2u);

  a.Destroy();
  sun.Owner().Destroy();
  engine.Tick(0.02f);
  EXPECT_EQ(registry.Meshes(), (std::vector<MeshRenderer*>{&second}));
  EXPECT_TRUE(registry.Lights().empty());
}

}  // namespace
}  // namespace lv
