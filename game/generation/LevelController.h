#pragma once
// LevelController: the generation-based counterpart of the scene-based level system. At
// every level initialisation it resets the progress and has the level generation manager
// build the next level piece; at every completion it clears it (after a loss the score
// goes back to 0 first). So exactly one generated level exists between the two.

#include "engine/core/Component.h"

namespace lv {

class LevelController : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  // Of the level events only these two act; awake, start, win and lose leave it idle.
  void OnLevelInit();
  void OnLevelComplete();
};

}  // namespace lv
