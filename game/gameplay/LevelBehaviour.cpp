#include "game/gameplay/LevelBehaviour.h"

#include "game/gameplay/GameplaySettings.h"
#include "game/level/PlayMoments.h"

namespace lv {

void LevelBehaviour::SetManEndGameState(int length) {
  const GameSettings& settings = FetchGameSettings();
  if (!_manAnimator) return;
  const bool happy = length >= settings.MinBridalVeilLenghtToHappy;
  _manAnimator->SetTrigger(happy ? _manHappyHash : _manSadHash);
  PlayMoments::Of(GetEngine()).GroomReaction(happy);
}

void LevelBehaviour::ActivateFinishCamera() {
  if (_finishCamera) _finishCamera->SetPriority(kFinishCameraPriority);
}

}  // namespace lv
