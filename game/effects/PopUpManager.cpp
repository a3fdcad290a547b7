#include "game/effects/PopUpManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "game/effects/ActiveCamera.h"
#include "game/effects/ScreenPlacement.h"
#include "game/effects/TextPopUp.h"
#include "game/level/LevelManager.h"

namespace lv {

TextPopUp* PopUpManager::CreatePopUp(const TemplateRef& textPopUpTemplate, UIRect* container) {
  if (!textPopUpTemplate) {
    Log::Error("A text pop-up was asked for without a template");
    return nullptr;
  }
  SceneObject& instance = textPopUpTemplate->Instantiate(container ? &container->Owner() : nullptr, false);
  TextPopUp* popUp = instance.GetComponent<TextPopUp>();
  if (!popUp) {
    Log::Error("The pop-up template '" + textPopUpTemplate->Name() + "' has no TextPopUp");
    instance.Destroy();
  }
  return popUp;
}

void PopUpManager::PopUp(PopUpSpace popUpSpace, const std::string& text, const Vec3& position,
                         const TemplateRef& textPopUpTemplate, std::optional<Color> color) {
  TextPopUp* popUp = CreatePopUp(textPopUpTemplate, container.Get());
  if (!popUp) return;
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
    popUp->Show(text, *color);
  } else {
    popUp->Show(text);
  }
}

void PopUpManager::OnEnabled() {
  if (!cleanUp) return;
  if (LevelManager* level = LevelManager::Instance()) {
    level->OnLevelStateChanged.Subscribe(this, &PopUpManager::OnLevelStateChanged);
    subscribed_ = true;
  }
}

void PopUpManager::OnDisabled() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (LevelManager* level = LevelManager::Instance()) {
    level->OnLevelStateChanged.Unsubscribe(this, &PopUpManager::OnLevelStateChanged);
  }
}

void PopUpManager::OnLevelStateChanged(LevelStateType state) {
  if (state != levelStateForCleanUp || !container) return;
  for (TextPopUp* popUp : container->Owner().GetComponentsInChildren<TextPopUp>(true)) popUp->Owner().Destroy();
}

}  // namespace lv
