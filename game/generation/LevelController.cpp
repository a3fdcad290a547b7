/*
 * Turns the level manager's init and complete events into calls on the level generation manager.
 * Enabling subscribes the two handlers and disabling removes them, so a disabled controller
 * neither builds nor clears. Both handlers look the generation manager up when the event arrives
 * and keep no pointer to it between events.
 */
#include "game/generation/LevelController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/generation/GenerationGuard.h"
#include "game/generation/LevelFlowSteps.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelManager.h"

namespace lv {
namespace {

LevelGenerationManager* Generation(const Component& from) {
  LevelGenerationManager* manager = LevelGenerationManager::Instance();
  if (!manager) {
    Log::Write(LogLevel::Warning, "no level generation manager: the level controller has no level to build or clear",
               from.Owner().Name());
  }
  return manager;
}

}  // namespace

void LevelController::OnEnabled() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  manager->OnLevelInit.Subscribe(this, &LevelController::OnLevelInit);
  manager->OnLevelComplete.Subscribe(this, &LevelController::OnLevelComplete);
}

void LevelController::OnDisabled() {
  LevelManager* manager = LevelManager::Instance();
  if (!manager) return;
  manager->OnLevelInit.Unsubscribe(this, &LevelController::OnLevelInit);
  manager->OnLevelComplete.Unsubscribe(this, &LevelController::OnLevelComplete);
}

// Progress is reset even when there is no generation manager. GenerateLevel can throw, for example
// when the level list is empty, so it runs through RunGuarded.
void LevelController::OnLevelInit() {
  LevelFlowSteps::ResetProgress();
  if (LevelGenerationManager* generation = Generation(*this)) {
    RunGuarded(*this, "generating the level", [generation] { generation->GenerateLevel(); });
  }
}

void LevelController::OnLevelComplete() {
  LevelFlowSteps::ZeroScoreIfLost();
  if (LevelGenerationManager* generation = Generation(*this)) generation->Clear();
}

}  // namespace lv
