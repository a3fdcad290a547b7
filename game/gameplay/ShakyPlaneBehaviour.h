#pragma once
// ShakyPlaneBehaviour: a trigger plane of the sample level. Whatever enters it shakes the
// camera, raises a pop-up in the plane's colour and adds score; a finish plane also bursts
// rewards and, two seconds of game time later, wins or loses the level. It reacts to every
// contact: a second one scores again and, on a finish plane, starts a second countdown.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/effects/EffectsManager.h"

namespace lv {

class MeshRenderer;

class ShakyPlaneBehaviour : public Component {
 public:
  static constexpr float kFinishDelay = 2;  ///< game seconds from the contact to the result

  EffectsManager::ImpulseType ImpulseType = EffectsManager::ImpulseType::Light;
  Ref<MeshRenderer> meshRenderer;  ///< its material's colour tints the pop-up
  std::string popUpText;
  int scoreToAdd = 10;
  bool isFinish = false;
  bool win = false;     ///< on a finish plane: win (true) or lose (false)
  int rewardCount = 0;  ///< reward entities in the burst of a finish plane

  void OnTriggerContact(const Contact& contact) override;

 private:
  Routine FinishRoutine();
};

}  // namespace lv
