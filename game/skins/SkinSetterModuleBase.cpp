#include "game/skins/SkinSetterModuleBase.h"

#include "game/level/LevelInfo.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsManager.h"

namespace lv {

SkinSetterModuleBase::~SkinSetterModuleBase() {
  // A module must never outlive its subscription: the event would call freed memory.
  Unsubscribe();
}

SceneObject* SkinSetterModuleBase::SetterObject() const { return skinSetter ? &skinSetter->Owner() : nullptr; }

bool SkinSetterModuleBase::SetterIsActive() const { return skinSetter && skinSetter->IsActive(); }

LevelInfo* SkinSetterModuleBase::FindLevelInfo() const {
  SceneObject* object = SetterObject();
  return object ? object->GetComponentInParent<LevelInfo>(true) : nullptr;
}

void SkinSetterModuleBase::Subscribe(SkinChangeType type) {
  Unsubscribe();
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) return;
  if (type == SkinChangeType::Lerp) {
    manager->OnLerpingSkinChange.Subscribe(this, &SkinSetterModuleBase::SetSkin);
    subscription_ = Subscription::LerpingSkin;
  } else {
    manager->OnActiveSkinChange.Subscribe(this, &SkinSetterModuleBase::SetSkin);
    subscription_ = Subscription::ActiveSkin;
  }
  subscribedTo_ = Ref<SkinsManager>(manager);
}

void SkinSetterModuleBase::Unsubscribe() {
  if (subscription_ == Subscription::None) return;
  const Subscription was = subscription_;
  subscription_ = Subscription::None;
  SkinsManager* manager = subscribedTo_.Get();
  subscribedTo_.Reset();
  if (!manager) return;  // the manager is gone, and its events with it
  if (was == Subscription::LerpingSkin) manager->OnLerpingSkinChange.Unsubscribe(this, &SkinSetterModuleBase::SetSkin);
  else manager->OnActiveSkinChange.Unsubscribe(this, &SkinSetterModuleBase::SetSkin);
}

Skin* SkinSetterModuleBase::ActiveSkin() {
  SkinsManager* manager = SkinsManager::Instance();
  return manager ? manager->ActiveSkin() : nullptr;
}

Skin* SkinSetterModuleBase::SkinForLevel(int level) {
  SkinsManager* manager = SkinsManager::Instance();
  return manager ? manager->GetSkinForLevel(level) : nullptr;
}

}  // namespace lv
