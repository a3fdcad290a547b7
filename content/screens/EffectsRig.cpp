/*
 * Adds the feedback components to a scene's managers object and wires them to the UI layer and the
 * camera. The pop-up, reward and confetti visuals are templates described by callbacks that fill
 * in a root object, so they need no asset files. AddEffects and AddCameraShakes do not depend on
 * each other and can be called in either order.
 */
#include "content/screens/EffectsRig.h"

#include <memory>
#include <string>

#include "content/screens/ConfettiBurst.h"

#include "engine/camera/Camera.h"
#include "engine/camera/ImpulseSignal.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/TextPopUp.h"

namespace lv {
namespace {

ImpulseSignalRef Signal(float amplitude, float duration) {
  auto signal = std::make_shared<ImpulseSignal>();
  signal->amplitude = amplitude;
  signal->duration = duration;
  return signal;
}

// Three emitters of paper in the wedding's colours, thrown up and drifting down.
TemplateRef MakeConfettiTemplate() {
  return MakeTemplate("Confetti", [](SceneObject& root) {
    // The burst sits on the root and finds its emitters among the children, so each emitter has to
    // be made under this root.
    root.AddComponent<ConfettiBurst>();
    const Color colours[] = {{1, 0.45f, 0.65f, 1}, {1, 0.84f, 0.35f, 1}, {1, 1, 1, 1}};
    int k = 0;
    for (const Color& colour : colours) {
      SceneObject& emitter = root.CreateChild("Confetti_" + std::to_string(k++));
      auto& particles = emitter.AddComponent<ParticleSystem>();
      particles.SetStartColor(colour);
      particles.burstCount = 45;
      // Paper thrown at the end of the 0.2 second emission is gone by about 2.8 seconds, within
      // the 4 seconds after which ConfettiBurst destroys the root. Raising this much further would
      // cut the shower off.
      particles.startLifetime = 2.6f;
      particles.startSpeed = 5.5f;
      particles.startSize = 0.09f;
      particles.gravityModifier = 0.35f;
      particles.coneAngle = 50;
      particles.shapeRadius = 1.2f;
      particles.duration = 0.2f;
    }
  });
}

}  // namespace

void AddEffects(SceneObject& managers, UIRect& layer, UIRect* rewardTarget) {
  auto& popUps = managers.AddComponent<PopUpManager>();
  // Pop-ups and rewards share this one layer as their container, so it must live as long as the
  // managers do.
  popUps.container = &layer;
  popUps.cleanUp = true;
  auto& effects = managers.AddComponent<EffectsManager>();
  effects.textPopUpOptions.defaultTemplate = MakeTemplate("TextPopUp", [](SceneObject& root) {
    root.AddComponent<UIRect>().sizeDelta = {400, 100};
    auto& label = root.AddComponent<TextLabel>();
    label.fontSize = 64;
    label.outlineColor = Color{0, 0, 0, 0.7f};
    label.outlineWidth = 0.1f;
    root.AddComponent<TextPopUp>();
  });
  effects.rewardMachineOptions.defaultTemplate = MakeTemplate("Reward", [](SceneObject& root) {
    root.AddComponent<UIRect>().sizeDelta = {60, 60};
    root.AddComponent<UIImage>().color = Color{1, 0.85f, 0.3f, 1};
    root.AddComponent<RewardEntityComponents>();
  });
  effects.confettis.push_back({EffectsManager::ConfettiType::Confetti_1, MakeConfettiTemplate()});
  auto& rewards = managers.AddComponent<RewardMachine>();
  rewards.container = &layer;
  rewards.defaultTargetRect = rewardTarget;
}

void AddCameraShakes(SceneObject& managers, Camera& camera) {
  auto& impulses = managers.AddComponent<CameraImpulseController>();
  // The source sits on the camera's own object while the controller stays on the managers, so the
  // camera has to exist before this call.
  impulses.impulseSource = &camera.Owner().AddComponent<ImpulseSource>();
  impulses.lightSignal = Signal(0.05f, 0.2f);
  impulses.mediumSignal = Signal(0.12f, 0.3f);
  impulses.heavySignal = Signal(0.3f, 0.5f);
}

}  // namespace lv
