// The registry of animators: what is enabled and active is listed in the order it was
// enabled; disabling, deactivating and destroying take it out again.
#include "engine/anim/AnimatorRegistry.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace lv {
namespace {

TEST(AnimatorRegistryTest, ListsTheEnabledAnimatorsAndForgetsWhatGoes) {
  Engine engine;
  const AnimatorRegistry& registry = engine.Service<AnimatorRegistry>();
  Animator& bride = engine.CreateObject("Bride").AddComponent<Animator>();
  SceneObject& stand = engine.CreateObject("Stand");
  Animator& groom = stand.CreateChild("Groom").AddComponent<Animator>();
  EXPECT_EQ(registry.Animators(), (std::vector<Animator*>{&bride, &groom}));

  bride.SetEnabled(false);
  EXPECT_EQ(registry.Animators(), (std::vector<Animator*>{&groom}));
  bride.SetEnabled(true);  // back at the end: the order is that of enabling
  EXPECT_EQ(registry.Animators(), (std::vector<Animator*>{&groom, &bride}));
  stand.SetActive(false);  // an inactive ancestor takes it out
  EXPECT_EQ(registry.Animators(), (std::vector<Animator*>{&bride}));
  stand.SetActive(true);
  EXPECT_EQ(registry.Animators().size(), 2u);

  bride.Owner().Destroy();
  engine.Tick(0.02f);
  EXPECT_EQ(registry.Animators(), (std::vector<Animator*>{&groom}));
}

TEST(AnimatorRegistryTest, AnAnimatorOutlivingItsEngineLeavesNothingBehind) {
  // Engine teardown may take the registry before the objects: nothing may be touched twice.
  auto engine = std::make_unique<Engine>();
  engine->CreateObject("Bride").AddComponent<Animator>();
  EXPECT_EQ(engine->Service<AnimatorRegistry>().Animators().size(), 1u);
  engine.reset();
}

}  // namespace
}  // namespace lv
