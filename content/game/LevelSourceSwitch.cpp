#include "content/game/LevelSourceSwitch.h"

#include "content/game/GeneratedLevelRig.h"
#include "game/generation/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"

namespace lv {

void LevelSourceSwitch::Apply(int level) {
  const bool authored = level <= authoredLevels;
  if (levelSystem) levelSystem->SetEnabled(authored);
  if (levelController) levelController->SetEnabled(!authored);
  if (rig) rig->SetEnabled(!authored);
}

// The level number changes inside a completion, after the finished level was unloaded or
// cleared and before the next initialisation: the right source is subscribed in time.
void LevelSourceSwitch::OnLevelChange() {
  if (LevelManager* level = LevelManager::Instance()) Apply(level->Level());
}

void LevelSourceSwitch::OnEnabled() {
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelChange.Subscribe(this, &LevelSourceSwitch::OnLevelChange);
}

void LevelSourceSwitch::OnDisabled() {
  if (LevelManager* level = LevelManager::Instance()) level->OnLevelChange.Unsubscribe(this, &LevelSourceSwitch::OnLevelChange);
}

}  // namespace lv
