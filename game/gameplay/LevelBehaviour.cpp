#include "game/gameplay/LevelBehaviour.h"

#include "game/gameplay/GameplaySettings.h"

namespace lv {

void LevelBehaviour::SetManEndGameState(int length) {
  const GameSettings& settings = FetchGameSettings();
  if (!_manAnimator) return;
  _manAnimator->SetTrigger(length < settings.MinBridalVeilLenghtToHappy ? _manSadHash : _manHappyHash);
}

void LevelBehaviour::ActivateFinishCamera() {
  if (_finishCamera) _finishCamera->SetPriority(kFinishCameraPriority);
}

}  // namespace lv
