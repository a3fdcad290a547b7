#pragma once
// GameController: the manager that holds the on-screen joystick control of the scene.
// Nothing in the game reads it; it is there for authored controls.

#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"

namespace lv {

class GameController : public SceneSingleton<GameController> {
 public:
  /// The authored joystick control (any component standing for it); may be empty.
  Ref<Component> Joystick;
};

}  // namespace lv
