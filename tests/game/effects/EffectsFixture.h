// A small UI scene for the effects tests: a canvas, a pop-up container, a reward target,
// and the managers, built in code on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/TextPopUp.h"

namespace lv {

// Builds the canvas, container, target and managers once per test, so that derived tests can
// trigger effects and step time by hand. The UI objects come first because the managers are then
// pointed at them. The engine owns the objects, and the raw pointers here are valid only while
// those objects live.
class EffectsFixture : public ::testing::Test {
 protected:
  EffectsFixture() {
    SceneObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    SceneObject& containerObject = canvasObject.CreateChild("PopUps");
    container = &containerObject.AddComponent<UIRect>();
    container->Stretch();
    SceneObject& targetObject = canvasObject.CreateChild("Coins");
    target = &targetObject.AddComponent<UIRect>();
    target->anchoredPosition = Vec2(300, 800);

    popUpSettings = std::make_shared<TextPopUpSettings>();
    popUpTemplate = MakePopUpTemplate("TextPopUp", popUpSettings);

    SceneObject& managers = engine.CreateObject("Managers");
    popUps = &managers.AddComponent<PopUpManager>();
    // Assigned after AddComponent, so the manager's creation step cannot count on having a
    // container.
    popUps->container = container;
    rewards = &managers.AddComponent<RewardMachine>();
    rewards->container = container;
    rewards->defaultTargetRect = target;
    effects = &managers.AddComponent<EffectsManager>();
    effects->textPopUpOptions.defaultTemplate = popUpTemplate;
  }

  // The lambda keeps its own reference to the settings and gives it to each instance, so pop-ups
  // of one template share them.
  static TemplateRef MakePopUpTemplate(std::string name, TextPopUpSettingsRef settings) {
    return MakeTemplate(std::move(name), [settings](SceneObject& root) {
      root.AddComponent<UIRect>();
      root.AddComponent<TextLabel>();
      root.AddComponent<TextPopUp>().settings = settings;
    });
  }

  /// The pop-ups showing; parked ones wait inactive under the container.
  std::vector<TextPopUp*> LivePopUps() const { return container->Owner().GetComponentsInChildren<TextPopUp>(); }

  void Run(float seconds, float step = 0.02f) {
    // The small margin keeps float error from adding a tick: Run(0.1f) makes 5 ticks of 0.02. A
    // span that is not a multiple of the step is rounded up, so 0.05 makes 3.
    for (float t = 0; t < seconds - 1e-4f; t += step) engine.Tick(step);
  }

  // Declared before the other members, so it is built first and destroyed last.
  Engine engine;
  UIRect* container = nullptr;
  UIRect* target = nullptr;
  std::shared_ptr<TextPopUpSettings> popUpSettings;
  TemplateRef popUpTemplate;
  PopUpManager* popUps = nullptr;
  RewardMachine* rewards = nullptr;
  EffectsManager* effects = nullptr;
};

}  // namespace lv
