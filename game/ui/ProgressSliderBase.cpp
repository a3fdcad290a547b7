/*
 * Ties Initialize to the level manager's level initialisation event while the component is
 * enabled; as Initialize is virtual, the derived slider's reset runs.
 */
#include "game/ui/ProgressSliderBase.h"

#include "game/level/LevelManager.h"

namespace lv {

void ProgressSliderBase::OnEnabled() {
  if (LevelManager* manager = LevelManager::Instance()) manager->OnLevelInit.Subscribe(this, &ProgressSliderBase::Initialize);
}

void ProgressSliderBase::OnDisabled() {
  if (LevelManager* manager = LevelManager::Instance())
    manager->OnLevelInit.Unsubscribe(this, &ProgressSliderBase::Initialize);
}

}  // namespace lv
