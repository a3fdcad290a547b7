/*
 * Writes the level number into the label through the format, on enabling and at every level event
 * after that while enabled.
 */
#include "game/ui/LevelTitle.h"

#include "game/core/CompositeFormat.h"
#include "game/level/LevelManager.h"

namespace lv {

void LevelTitle::Refresh() {
  const LevelManager* manager = LevelManager::Instance();
  if (manager && label) label->text = FormatComposite(format, {manager->Level()});
}

void LevelTitle::OnEnabled() {
  // The events report only later changes, so without this call the label would keep its old text
  // until the next one.
  Refresh();
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnLevelInit.Subscribe(this, &LevelTitle::Refresh);
    manager->OnLevelChange.Subscribe(this, &LevelTitle::Refresh);
  }
}

void LevelTitle::OnDisabled() {
  if (LevelManager* manager = LevelManager::Instance()) {
    manager->OnLevelInit.Unsubscribe(this, &LevelTitle::Refresh);
    manager->OnLevelChange.Unsubscribe(this, &LevelTitle::Refresh);
  }
}

}  // namespace lv
