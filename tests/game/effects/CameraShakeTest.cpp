// Camera shakes: every enabled impulse controller fires the signal of the asked strength.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "game/effects/CameraImpulseController.h"

namespace lv {
namespace {

// Checks that one ShakeCamera call reaches the enabled controllers and that each fires its own
// signal for the asked strength. A ShakeRig puts an impulse source and its controller on one
// object and keeps the three signals for comparison. The source shows which signal was chosen, and
// the engine's CameraBrain counts the impulses that were really fired.
struct ShakeRig {
  explicit ShakeRig(Engine& engine, const char* name) {
    SceneObject& object = engine.CreateObject(name);
    source = &object.AddComponent<ImpulseSource>();
    controller = &object.AddComponent<CameraImpulseController>();
    controller->impulseSource = source;
    // Each rig makes its own signals, so comparing pointers also shows that a controller did not
    // use another rig's signal.
    for (auto* signal : {&light, &medium, &heavy}) *signal = std::make_shared<ImpulseSignal>();
    controller->lightSignal = light;
    controller->mediumSignal = medium;
    controller->heavySignal = heavy;
  }
  ImpulseSource* source = nullptr;
  CameraImpulseController* controller = nullptr;
  ImpulseSignalRef light, medium, heavy;
};

TEST(CameraShakeTest, EachStrengthPicksItsSignalOnEveryEnabledController) {
  Engine engine;
  EffectsManager& effects = engine.CreateObject("Effects").AddComponent<EffectsManager>();
  ShakeRig a(engine, "A"), b(engine, "B");
  CameraBrain& brain = engine.Service<CameraBrain>();

  effects.ShakeCamera(EffectsManager::ImpulseType::Heavy);
  EXPECT_EQ(a.source->RawSignal(), a.heavy);
  EXPECT_EQ(b.source->RawSignal(), b.heavy);
  // Two rigs, one impulse each.
  EXPECT_EQ(brain.ActiveImpulseCount(), 2);

  effects.ShakeCamera(EffectsManager::ImpulseType::Light);
  EXPECT_EQ(a.source->RawSignal(), a.light);
  effects.ShakeCamera(EffectsManager::ImpulseType::Medium);
  EXPECT_EQ(b.source->RawSignal(), b.medium);
}

TEST(CameraShakeTest, DisabledControllersAndNoControllersDoNothing) {
  Engine engine;
  EffectsManager& effects = engine.CreateObject("Effects").AddComponent<EffectsManager>();
  // Passes simply by returning, with no controller to receive the call.
  effects.ShakeCamera(EffectsManager::ImpulseType::Heavy);  // nobody listens
  ShakeRig a(engine, "A");
  a.controller->SetEnabled(false);
  effects.ShakeCamera(EffectsManager::ImpulseType::Heavy);
  // Still null, so a disabled controller does not even hand its signal to the source.
  EXPECT_EQ(a.source->RawSignal(), nullptr);
  EXPECT_EQ(engine.Service<CameraBrain>().ActiveImpulseCount(), 0);
}

}  // namespace
}  // namespace lv
