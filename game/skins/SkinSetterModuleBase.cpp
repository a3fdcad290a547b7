/*
 * Links a module to its setter and to the skins manager, giving null or doing nothing when either
 * is absent.
 */
#include "game/skins/SkinSetterModuleBase.h"

#include "game/level/LevelInfo.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsManager.h"

namespace lv {

SceneObject* SkinSetterModuleBase::SetterObject() const { return skinSetter ? &skinSetter->Owner() : nullptr; }

bool SkinSetterModuleBase::SetterIsActive() const { return skinSetter && skinSetter->IsActive(); }

LevelInfo* SkinSetterModuleBase::FindLevelInfo() const {
  SceneObject* object = SetterObject();
  return object ? object->GetComponentInParent<LevelInfo>(true) : nullptr;
}

void SkinSetterModuleBase::Subscribe(SkinChangeType type) {
  // Dropping the old subscription first keeps a module on one announcement at a time, even if it
  // starts again with another type.
  Unsubscribe();
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  EventSink<Skin*>& event = type == SkinChangeType::Lerp ? manager->OnLerpingSkinChange : manager->OnActiveSkinChange;
  // SetSkin is virtual, so an announcement reaches the derived module's override, which may swap
  // in the level's skin.
  subscription_ = event.Subscribe(this, &SkinSetterModuleBase::SetSkin);
}

void SkinSetterModuleBase::Unsubscribe() { subscription_.Disconnect(); }

Skin* SkinSetterModuleBase::ActiveSkin() {
  SkinsManager* manager = SkinsManager::Instance();
  return manager ? manager->ActiveSkin() : nullptr;
}

Skin* SkinSetterModuleBase::SkinForLevel(int level) {
  SkinsManager* manager = SkinsManager::Instance();
  return manager ? manager->GetSkinForLevel(level) : nullptr;
}

}  // namespace lv
