#pragma once
// PopUpManager: shows text pop-ups made from templates under its UI container, placed on
// the screen or over a world point, and clears them all when the level reaches a chosen
// state. Pop-ups come from one pool per template: at each level start every text
// template of the effects manager gets `warmPopUps` waiting, parked under the container,
// so that a busy stretch of pick-ups allocates nothing; a pool that runs dry grows.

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
  /// Pop-ups alive at once in a busy stretch, with room: the autopilot's runs through the
  /// first 30 levels show at most 9 at a time (a pick-up's lasts 2.5 s).
  static constexpr int kDefaultWarmPopUps = 12;

  Ref<UIRect> container;  // parent of every pop-up
  bool cleanUp = false;   // clear the pop-ups when the level reaches levelStateForCleanUp
  LevelStateType levelStateForCleanUp = LevelStateType::NotPlaying;
  int warmPopUps = kDefaultWarmPopUps;  // made ready per template at each level start

  /// Places and shows one pop-up of `textPopUpTemplate`.
  void PopUp(PopUpSpace popUpSpace, const std::string& text, const Vec3& position, const TemplateRef& textPopUpTemplate,
             std::optional<Color> color = std::nullopt);
  /// An instance of the template as an active child of `container`, from the template's
  /// pool and looking as a new one; null (with an error) when the template is missing or
  /// carries no TextPopUp.
  static TextPopUp* CreatePopUp(const TemplateRef& textPopUpTemplate, UIRect* container);
  /// Makes sure at least `count` pop-ups of the template wait in its pool under the
  /// container, with their routines' frames ready.
  void Warm(const TemplateRef& textPopUpTemplate, int count);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelStart();
  void OnLevelStateChanged(LevelStateType state);

  bool subscribed_ = false;       // to the level state, for the clearing
  bool startSubscribed_ = false;  // to the level start, for the warming
};

}  // namespace lv
