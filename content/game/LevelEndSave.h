#pragma once
// LevelEndSave: makes the store lasting each time a level ends, so that the level reached
// and the best score survive a browser tab being closed or a phone ending the app. The
// level reached is written as a level completes, just before the next one is initialised,
// so the store is flushed at that initialisation.

#include "engine/core/Component.h"

namespace lv {

class LevelEndSave : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelInit();
};

}  // namespace lv
