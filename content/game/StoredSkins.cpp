/*
 * Snapshots the default skins before it loads custom ones, and does nothing without a skins
 * manager.
 */
#include "content/game/StoredSkins.h"

#include "game/skins/SkinsSerializeManager.h"

namespace lv {

void StoredSkins::OnFirstFrame() {
  SkinsSerializeManager* stored = SkinsSerializeManager::Instance();
  if (!stored) return;
  stored->TryToSerializeDefaultSkins();
  stored->TryToLoadCustomSkins();
}

}  // namespace lv
