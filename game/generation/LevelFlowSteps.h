#pragma once
// The two level-flow steps that go with building and clearing a generated level, shared by
// the level generation manager and the level controller.

#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv::LevelFlowSteps {

/// A new level starts at progress 0.
inline void ResetProgress() {
  if (LevelManager* manager = LevelManager::Instance()) manager->SetProgress(0);
}

/// A lost level does not carry its score over (the state still reads Lost while the
/// completion is being raised).
inline void ZeroScoreIfLost() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager || manager->LevelState() != LevelStateType::Lost) return;
  if (ScoreManager* score = ScoreManager::Instance()) score->SetScore(0);
}

}  // namespace lv::LevelFlowSteps
