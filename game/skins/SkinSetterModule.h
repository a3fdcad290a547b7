#pragma once
// SkinSetterModule<T>: a module that writes skin values into one component of type T on
// the setter's object. Inside a level piece it always shows that piece's level skin,
// whatever skin the announcement carries. Components are held by a Ref (they die with
// their object); assets such as materials by shared ownership.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelInfo.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinSetterModuleBase.h"

namespace lv {

template <class T>
class SkinSetterModule : public SkinSetterModuleBase {
 public:
  using SkinChangeType = lv::SkinChangeType;

  /// Which announcement the module follows; authored, read when the module starts.
  SkinChangeType skinChangeType = SkinChangeType::Normal;

  using TargetHandle = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, std::shared_ptr<T>>;

  T* Target() const {
    if constexpr (std::is_base_of_v<Object, T>) return target.Get();
    else return target.get();
  }
  /// What is written to (authored); otherwise the setter's object's T is found.
  void SetTarget(TargetHandle value) { target = std::move(value); }

  void Initialize(lv::SkinSetter& owner) override {
    SkinSetterModuleBase::Initialize(owner);
    RetrieveTarget();
  }
  void StartModule() override {
    levelInfo = Ref<LevelInfo>(FindLevelInfo());
    Subscribe(skinChangeType);
    SetSkin();
  }
  void Dispose() override { Unsubscribe(); }
  /// False for the not-set tags (all four share one id).
  bool ValidateSet(const SkinTag& skinTag) override { return skinTag != SkinTag::NotSet; }
  void SetSkin(Skin* skin) override {
    if (LevelInfo* level = levelInfo.Get()) skin = SkinForLevel(level->Level());
    if (skin && SetterIsActive()) SetSkinInternal(*skin);
  }
  /// Applies the active skin, if there is one.
  void SetSkin() {
    if (Skin* active = ActiveSkin()) SetSkin(active);
  }

 protected:
  /// Writes the skin's values into the target.
  virtual void SetSkinInternal(Skin&) {}
  virtual void RetrieveTarget() {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (target) return;
      if (SceneObject* object = SetterObject()) target = Ref<T>(object->GetComponent<T>());
    }
  }
  /// Stores a tag and applies the active skin at once.
  void SetTag(SkinTag& field, const SkinTag& value) {
    field = value;
    if (Skin* active = ActiveSkin()) SetSkin(active);
  }

  TargetHandle target;
  Ref<LevelInfo> levelInfo;
};

}  // namespace lv
