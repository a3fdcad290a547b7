/*
 * Spawns text pop-ups from a pool, places them in the container and shows their text. Starting a
 * level warms the pool for each configured template, so that later requests can reuse instances.
 * When clean-up is on, reaching the chosen level state ends the pop-ups still showing. Both
 * reactions depend on a LevelManager being present when this component is enabled.
 */
#include "game/effects/PopUpManager.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "game/core/SimplePool.h"
#include "game/effects/ActiveCamera.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/ScreenPlacement.h"
#include "game/effects/TextPopUp.h"
#include "game/level/LevelManager.h"

namespace lv {

TextPopUp* PopUpManager::CreatePopUp(const TemplateRef& textPopUpTemplate, UIRect* container) {
  if (!textPopUpTemplate) {
    Log::Error("A text pop-up was asked for without a template");
    return nullptr;
  }
  // Without a container the pop-up is spawned with no parent and the reordering below is skipped.
  SceneObject* parent = container ? &container->Owner() : nullptr;
  SceneObject& instance = *SimplePool::Spawn(textPopUpTemplate, parent);
  TextPopUp* popUp = instance.GetComponent<TextPopUp>();
  if (!popUp) {
    Log::Error("The pop-up template '" + textPopUpTemplate->Name() + "' has no TextPopUp");
    // An instance without the component could never be ended as a pop-up, so it is destroyed
    // rather than left in the scene.
    instance.Destroy();
    return nullptr;
  }
  // Drawn over the pop-ups already showing, as a newly made one would be.
  if (parent) instance.SetSiblingIndex(parent->ChildCount() - 1);
  return popUp;
}

void PopUpManager::Warm(const TemplateRef& textPopUpTemplate, int count) {
  if (!textPopUpTemplate || !container || count <= 0) return;
  // All instances are held before any is ended. Ending each one straight away could let the next
  // spawn reuse it, leaving one warmed instance instead of the requested count.
  std::vector<TextPopUp*> taken;
  taken.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TextPopUp* popUp = CreatePopUp(textPopUpTemplate, container.Get());
    if (!popUp) break;  // reported; nothing of this template can show
    taken.push_back(popUp);
  }
  if (!taken.empty()) taken.front()->ReserveRoutineFrames(count);
  for (TextPopUp* popUp : taken) popUp->End();
}

void PopUpManager::PopUp(PopUpSpace popUpSpace, const std::string& text, const Vec3& position,
                         const TemplateRef& textPopUpTemplate, std::optional<Color> color) {
  TextPopUp* popUp = CreatePopUp(textPopUpTemplate, container.Get());
  if (!popUp) return;
  // Placement is best effort: without a UIRect, or without a camera for a world position, the text
  // still shows where the template spawned.
  if (UIRect* rect = popUp->GetComponent<UIRect>()) {
    if (popUpSpace == PopUpSpace::Screen) {
      rect->anchoredPosition = Vec2(position.x, position.y);
    } else if (Camera* camera = ActiveCamera(GetEngine())) {
      // Points behind the camera are projected too: nothing is clipped or refused.
      const Vec3 screen = camera->WorldToScreenPoint(position);
      PlaceAtScreenPoint(*rect, Vec2(screen.x, screen.y));
    }
  }
  if (color) {
    // Show without a colour is a separate overload, so an absent colour is left to the pop-up
    // itself.
    popUp->Show(text, *color);
  } else {
    popUp->Show(text);
  }
}

void PopUpManager::OnEnabled() {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  level->OnLevelStart.Subscribe(this, &PopUpManager::OnLevelStart);
  // Two flags record what was really subscribed, so OnDisabled undoes exactly that even if cleanUp
  // is changed in between.
  startSubscribed_ = true;
  if (!cleanUp) return;
  level->OnLevelStateChanged.Subscribe(this, &PopUpManager::OnLevelStateChanged);
  subscribed_ = true;
}

void PopUpManager::OnDisabled() {
  // The level manager may already be gone at this point; the flags are cleared either way, ready
  // for the next enabling.
  LevelManager* level = LevelManager::Instance();
  if (startSubscribed_ && level) level->OnLevelStart.Unsubscribe(this, &PopUpManager::OnLevelStart);
  if (subscribed_ && level) level->OnLevelStateChanged.Unsubscribe(this, &PopUpManager::OnLevelStateChanged);
  startSubscribed_ = false;
  subscribed_ = false;
}

void PopUpManager::OnLevelStart() {
  const EffectsManager* effects = EffectsManager::Instance();
  if (!effects) return;
  const EffectsManager::TextPopUpOptions& options = effects->GetTextPopUpOptions();
  // The count applies per template: with warmPopUps at 4, a default and two custom templates warm
  // up to 12 instances.
  Warm(options.defaultTemplate, warmPopUps);
  for (const TemplateRef& custom : options.customTemplates) Warm(custom, warmPopUps);
}

void PopUpManager::OnLevelStateChanged(LevelStateType state) {
  if (state != levelStateForCleanUp || !container) return;
  for (TextPopUp* popUp : container->Owner().GetComponentsInChildren<TextPopUp>(true)) {
    // Parked pop-ups are passed over, so End is called only on those still in use.
    if (!popUp->Parked()) popUp->End();
  }
}

}  // namespace lv
