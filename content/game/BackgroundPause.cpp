#include "content/game/BackgroundPause.h"

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"

namespace lv {

void BackgroundPause::OnEnabled() { GetEngine().ApplicationPause.Subscribe(this, &BackgroundPause::OnApplicationPause); }

void BackgroundPause::OnDisabled() { GetEngine().ApplicationPause.Unsubscribe(this, &BackgroundPause::OnApplicationPause); }

void BackgroundPause::OnApplicationPause(bool paused) {
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  if (paused && level->LevelState() == LevelStateType::Playing) {
    level->PauseLevel();
    pausedByUs_ = true;
  } else if (!paused && pausedByUs_) {
    pausedByUs_ = false;
    if (level->LevelState() == LevelStateType::Paused) level->ResumeLevel();
  }
}

}  // namespace lv
