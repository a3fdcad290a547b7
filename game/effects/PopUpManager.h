#pragma once
// PopUpManager: creates text pop-ups from a template under its UI container, places them
// on the screen or over a world point, and clears them all when the level reaches a
// chosen state.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UIRect.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/PopUpSpace.h"
#include "game/level/LevelStateType.h"

namespace lv {

class TextPopUp;

class PopUpManager : public SceneSingleton<PopUpManager> {
 public:
  Ref<UIRect> container;  // parent of every pop-up
  bool cleanUp = false;   // clear the pop-ups when the level reaches levelStateForCleanUp
  LevelStateType levelStateForCleanUp = LevelStateType::NotPlaying;

  /// Creates, places and shows one pop-up made from `textPopUpTemplate`.
  void PopUp(PopUpSpace popUpSpace, const std::string& text, const Vec3& position, const TemplateRef& textPopUpTemplate,
             std::optional<Color> color = std::nullopt);
  /// A new instance of the template as a child of `container`; null (with an error) when
  /// the template is missing or carries no TextPopUp.
  static TextPopUp* CreatePopUp(const TemplateRef& textPopUpTemplate, UIRect* container);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelStateChanged(LevelStateType state);

  bool subscribed_ = false;
};

}  // namespace lv
