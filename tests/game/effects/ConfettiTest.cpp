// Confetti: one instance of the kind's template at the template's own placement.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/effects/EffectsManager.h"

namespace lv {
namespace {

// Registers two confetti templates, plays one kind and looks for the new object among the scene
// roots. A kind without a template must only log a warning.
TEST(ConfettiTest, PlaysTheTemplateOfTheKindAtItsOwnPlacement) {
  Engine engine;
  SceneObject& managers = engine.CreateObject("Effects");
  // On an inactive object the creation step waits, which leaves time to assign confettis before
  // the map is built from them.
  managers.SetActive(false);
  EffectsManager& effects = managers.AddComponent<EffectsManager>();
  auto burst = [](const char* name, Vec3 at) {
    return MakeTemplate(name, [at](SceneObject& root) { root.SetLocalPosition(at); });
  };
  effects.confettis = {{EffectsManager::ConfettiType::Confetti_2, burst("Stars", Vec3(0, 5, 0))},
                       {EffectsManager::ConfettiType::Confetti_4, burst("Hearts", Vec3(1, 2, 3))}};
  managers.SetActive(true);  // the map is filled at creation

  effects.PlayConfetti(EffectsManager::ConfettiType::Confetti_4);
  std::vector<SceneObject*> roots;
  // Searches the roots of each scene, so the test does not depend on which one receives the
  // instance.
  engine.Scenes().ForEachScene([&](const Scene& scene) {
    for (const auto& root : scene.RootObjects()) roots.push_back(root.get());
  });
  auto hearts = std::find_if(roots.begin(), roots.end(), [](SceneObject* o) { return o->Name() == "Hearts"; });
  ASSERT_NE(hearts, roots.end());
  EXPECT_EQ((*hearts)->Position(), Vec3(1, 2, 3));
  EXPECT_EQ((*hearts)->Parent(), nullptr);

  LogCapture log;
  // Confetti_1 has no entry in the list above.
  effects.PlayConfetti(EffectsManager::ConfettiType::Confetti_1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "confetti"));
}

}  // namespace
}  // namespace lv
