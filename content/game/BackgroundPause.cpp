/*
 * Keeps the reasons for a pause as bits in one number and touches the level only when that number
 * leaves zero or returns to it. The application's pause event and direct callers both go through
 * Hold.
 */
#include "content/game/BackgroundPause.h"

#include "engine/core/Engine.h"
#include "game/level/LevelManager.h"

namespace lv {

void BackgroundPause::OnEnabled() { GetEngine().ApplicationPause.Subscribe(this, &BackgroundPause::OnApplicationPause); }

void BackgroundPause::OnDisabled() { GetEngine().ApplicationPause.Unsubscribe(this, &BackgroundPause::OnApplicationPause); }

void BackgroundPause::OnApplicationPause(bool paused) { Hold(Reason::Background, paused); }

void BackgroundPause::Hold(Reason reason, bool held) {
  const int before = reasons_;
  reasons_ = held ? reasons_ | static_cast<int>(reason) : reasons_ & ~static_cast<int>(reason);
  LevelManager* level = LevelManager::Instance();
  if (!level) return;
  Time& time = GetEngine().GetTime();
  // Player held (2) plus Background (1) makes 3 and changes nothing; releasing Background leaves
  // 2, so the level stays paused.
  if (before == 0 && reasons_ != 0 && level->LevelState() == LevelStateType::Playing) {
    level->PauseLevel();
    pausedByUs_ = true;
    heldTimeScale_ = time.TimeScale();
    time.SetTimeScale(0);
  } else if (before != 0 && reasons_ == 0 && pausedByUs_) {
    pausedByUs_ = false;
    time.SetTimeScale(heldTimeScale_);
    if (level->LevelState() == LevelStateType::Paused) level->ResumeLevel();
  }
}

}  // namespace lv
