/*
 * While enabled, passes every input start on to the level manager as a request to start the level
 * once it is ready; without a manager nothing happens.
 */
#include "game/ui/StartPanel.h"

#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"

namespace lv {

void StartPanel::OnInputStart(Vec2) {
  if (LevelManager* manager = LevelManager::Instance()) manager->StartLevelWhenReady();
}

void StartPanel::OnEnabled() {
  if (InputManager* input = InputManager::Instance()) input->OnInputStart.Subscribe(this, &StartPanel::OnInputStart);
}

void StartPanel::OnDisabled() {
  if (InputManager* input = InputManager::Instance()) input->OnInputStart.Unsubscribe(this, &StartPanel::OnInputStart);
}

}  // namespace lv
