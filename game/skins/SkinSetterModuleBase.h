#pragma once
// SkinSetterModuleBase: one kind of skin application inside a skin setter (the camera's
// background, a renderer's material colours, a trail's gradient ...). The generic
// SkinSetterModule<T> builds on the helpers here, which reach the setter and the skins
// manager without the module headers needing either.

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "game/skins/ISkinSetter.h"

namespace lv {

class SkinSetter;
class SceneObject;
class LevelInfo;
class SkinsManager;

/// Which skins manager announcement a module follows.
enum class SkinChangeType {
  Normal = 0,  ///< every change of the active skin
  Lerp = 1,    ///< every blended skin of a change
};

class SkinSetterModuleBase : public ISkinSetterValidatable {
 public:
  /// Stores the owning setter.
  virtual void Initialize(lv::SkinSetter& owner) { skinSetter = &owner; }
  /// Finds the module's level, subscribes to the skins manager and applies the active skin.
  virtual void StartModule() = 0;
  /// Unsubscribes from the skins manager, if it still exists.
  virtual void Dispose() = 0;
  bool ValidateSet(const SkinTag& skinTag) override = 0;
  void SetSkin(Skin*) override {}

  lv::SkinSetter* SkinSetter() const { return skinSetter; }

 protected:
  SceneObject* SetterObject() const;
  bool SetterIsActive() const;
  /// The nearest LevelInfo on the setter's object or its ancestors.
  LevelInfo* FindLevelInfo() const;
  void Subscribe(SkinChangeType type);
  void Unsubscribe();
  static Skin* ActiveSkin();
  static Skin* SkinForLevel(int level);

  lv::SkinSetter* skinSetter = nullptr;

 private:
  // A module is not an engine object: it follows the manager through this handle, which
  // ends the subscription with the module.
  lv::Subscription subscription_;
};

}  // namespace lv
