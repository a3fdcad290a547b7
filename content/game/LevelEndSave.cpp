/*
 * Flushes the preference store at each level initialisation announced while this component is
 * enabled; if no LevelManager exists at enabling, it subscribes to nothing.
 */
#include "content/game/LevelEndSave.h"

#include "engine/core/Engine.h"
#include "engine/core/PreferenceStore.h"
#include "game/level/LevelManager.h"

namespace lv {

void LevelEndSave::OnEnabled() {
  if (LevelManager* manager = LevelManager::Instance()) manager->OnLevelInit.Subscribe(this, &LevelEndSave::OnLevelInit);
}

void LevelEndSave::OnDisabled() {
  if (LevelManager* manager = LevelManager::Instance())
    manager->OnLevelInit.Unsubscribe(this, &LevelEndSave::OnLevelInit);
}

void LevelEndSave::OnLevelInit() { GetEngine().Prefs().Flush(); }

}  // namespace lv
