/*
 * Presses a finger at the screen's centre on the first frame and keeps it there until the level
 * manager reports a win or a loss. That report lifts the finger, logs the score and starts a
 * routine that quits after a delay. The subscription lasts from enabling to disabling.
 */
#include "content/sample/SampleAutopilot.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

namespace lv {

void SampleAutopilot::OnEnabled() {
  if (LevelManager* level = LevelManager::Instance())
    level->OnLevelStateChanged.Subscribe(this, &SampleAutopilot::OnLevelStateChanged);
}

void SampleAutopilot::OnDisabled() {
  if (LevelManager* level = LevelManager::Instance())
    level->OnLevelStateChanged.Unsubscribe(this, &SampleAutopilot::OnLevelStateChanged);
}

void SampleAutopilot::OnFirstFrame() {
  Input& input = Input::Of(GetEngine());
  input.PressTouch(kFingerId, input.ScreenSize() * 0.5f);
  holding_ = true;
}

void SampleAutopilot::OnLevelStateChanged(LevelStateType state) {
  if (state != LevelStateType::Won && state != LevelStateType::Lost) return;
  // Releases only a touch that OnFirstFrame really pressed, and clearing the flag keeps a second
  // result from releasing it again.
  if (holding_) Input::Of(GetEngine()).ReleaseTouch(kFingerId);
  holding_ = false;
  const ScoreManager* score = ScoreManager::Instance();
  Log::Message(std::string("Sample level ") + (state == LevelStateType::Won ? "won" : "lost") +
               ", score " + std::to_string(score ? score->Score() : 0));
  StartRoutine(QuitRoutine());
}

Routine SampleAutopilot::QuitRoutine() {
  co_await WaitSeconds(quitDelay);
  GetEngine().Quit();
}

}  // namespace lv
