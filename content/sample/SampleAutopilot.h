#pragma once
// SampleAutopilot: plays the sample level without anyone at the screen. It holds a finger
// on the screen through the engine's injectable input until the level is won or lost,
// lifts it, logs the result and quits the application a moment later.

#include "engine/core/Component.h"
#include "game/level/LevelStateType.h"

namespace lv {

class SampleAutopilot : public Component {
 public:
  static constexpr int kFingerId = 7;
  float quitDelay = 1;  ///< game seconds between the result and quitting

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void OnLevelStateChanged(LevelStateType state);
  Routine QuitRoutine();

  bool holding_ = false;
};

}  // namespace lv
