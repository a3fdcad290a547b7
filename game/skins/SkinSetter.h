#pragma once
// SkinSetter: makes one scene object follow the skins. When created it looks at the
// object's other components and sets up one module per kind that can take a skin value
// (camera background, UI graphic, light, particles, renderer materials, gradient sprite,
// sprite, label outline, trail); on its first frame every module subscribes to the skins
// manager and applies the skin in force. The modules also form a small registry that code
// uses to give an object a skin value (see SkinExtensions.h).

#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "game/skins/ISkinSetter.h"
#include "game/skins/SkinSetterModuleCamera.h"
#include "game/skins/SkinSetterModuleGraphic.h"
#include "game/skins/SkinSetterModuleLight.h"
#include "game/skins/SkinSetterModuleMaterial.h"
#include "game/skins/SkinSetterModuleParticleSystem.h"
#include "game/skins/SkinSetterModuleRenderer.h"
#include "game/skins/SkinSetterModuleSpriteGradient.h"
#include "game/skins/SkinSetterModuleSpriteRenderer.h"
#include "game/skins/SkinSetterModuleText.h"
#include "game/skins/SkinSetterModuleTrailRenderer.h"

namespace lv {

class SkinSetter : public Component, public ISkinSetter {
 public:
  SkinSetter();
  ~SkinSetter() override;

  /// While false nothing is applied; turning it back on re-applies nothing by itself.
  bool IsActive() const { return isActive_; }
  void SetIsActive(bool active) { isActive_ = active; }

  /// Every module in list order, while active.
  void SetSkin(Skin* skin) override;

  // ---- the authored module settings, one per kind ---------------------------------------
  lv::SkinSetterModuleCamera& SkinSetterModuleCamera() const { return *skinSetterModuleCamera; }
  lv::SkinSetterModuleGraphic& SkinSetterModuleGraphic() const { return *skinSetterModuleGraphic; }
  lv::SkinSetterModuleLight& SkinSetterModuleLight() const { return *skinSetterModuleLight; }
  lv::SkinSetterModuleMaterial& SkinSetterModuleMaterial() const { return *skinSetterModuleMaterial; }
  lv::SkinSetterModuleParticleSystem& SkinSetterModuleParticleSystem() const { return *skinSetterModuleParticleSystem; }
  lv::SkinSetterModuleRenderer& SkinSetterModuleRenderer() const { return *skinSetterModuleRenderer; }
  lv::SkinSetterModuleSpriteGradient& SkinSetterModuleSpriteGradient() const { return *skinSetterModuleSpriteGradient; }
  lv::SkinSetterModuleSpriteRenderer& SkinSetterModuleSpriteRenderer() const { return *skinSetterModuleSpriteRenderer; }
  lv::SkinSetterModuleText& SkinSetterModuleText() const { return *skinSetterModuleText; }
  lv::SkinSetterModuleTrailRenderer& SkinSetterModuleTrailRenderer() const { return *skinSetterModuleTrailRenderer; }

  /// The modules in use, in the order in which they apply.
  const std::vector<SkinSetterModuleBase*>& Modules() const { return skinSetterModules; }

  // ---- the module registry ----------------------------------------------------------------
  /// The first module in the list that is a T (or derives from T), or null.
  template <class T>
  T* GetModule() const {
    for (SkinSetterModuleBase* m : skinSetterModules)
      if (auto* t = dynamic_cast<T*>(m)) return t;
    return nullptr;
  }
  template <class T>
  bool GetModule(T*& module) const {
    module = GetModule<T>();
    return module != nullptr;
  }
  /// The listed T, or a new T initialised for this setter and appended to the list.
  template <class T>
  T& AddModule();
  template <class T>
  T& GetModuleSafe() {
    if (T* m = GetModule<T>()) return *m;
    return AddModule<T>();
  }
  /// Takes the first T off the list (and unsubscribes it); false when there is none.
  template <class T>
  bool RemoveModule() {
    return RemoveModule(GetModule<T>());
  }
  bool RemoveModule(SkinSetterModuleBase* module);

  /// Builds the module list from the object's components (runs when the setter is created).
  void Initialize();
  /// Adds the material module unless it is listed already.
  void AddSkinSetterMaterial();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  template <class T>
  void Use(std::unique_ptr<T>& field);
  template <class T>
  std::unique_ptr<T>* FieldFor();

  std::unique_ptr<lv::SkinSetterModuleCamera> skinSetterModuleCamera;
  std::unique_ptr<lv::SkinSetterModuleGraphic> skinSetterModuleGraphic;
  std::unique_ptr<lv::SkinSetterModuleLight> skinSetterModuleLight;
  std::unique_ptr<lv::SkinSetterModuleMaterial> skinSetterModuleMaterial;
  std::unique_ptr<lv::SkinSetterModuleParticleSystem> skinSetterModuleParticleSystem;
  std::unique_ptr<lv::SkinSetterModuleRenderer> skinSetterModuleRenderer;
  std::unique_ptr<lv::SkinSetterModuleSpriteGradient> skinSetterModuleSpriteGradient;
  std::unique_ptr<lv::SkinSetterModuleSpriteRenderer> skinSetterModuleSpriteRenderer;
  std::unique_ptr<lv::SkinSetterModuleText> skinSetterModuleText;
  std::unique_ptr<lv::SkinSetterModuleTrailRenderer> skinSetterModuleTrailRenderer;
  std::vector<SkinSetterModuleBase*> skinSetterModules;
  // Modules of other kinds added through AddModule, and replaced field defaults.
  std::vector<std::unique_ptr<SkinSetterModuleBase>> otherModules_;
  bool isActive_ = true;
};

// ---- template members ---------------------------------------------------------------------

template <class T>
std::unique_ptr<T>* SkinSetter::FieldFor() {
  if constexpr (std::is_same_v<T, lv::SkinSetterModuleCamera>) return &skinSetterModuleCamera;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleGraphic>) return &skinSetterModuleGraphic;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleLight>) return &skinSetterModuleLight;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleMaterial>) return &skinSetterModuleMaterial;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleParticleSystem>) return &skinSetterModuleParticleSystem;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleRenderer>) return &skinSetterModuleRenderer;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleSpriteGradient>) return &skinSetterModuleSpriteGradient;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleSpriteRenderer>) return &skinSetterModuleSpriteRenderer;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleText>) return &skinSetterModuleText;
  else if constexpr (std::is_same_v<T, lv::SkinSetterModuleTrailRenderer>) return &skinSetterModuleTrailRenderer;
  else return nullptr;
}

template <class T>
T& SkinSetter::AddModule() {
  static_assert(std::is_base_of_v<SkinSetterModuleBase, T>, "AddModule takes a skin setter module type");
  if (T* existing = GetModule<T>()) return *existing;
  auto made = std::make_unique<T>();
  T& ref = *made;
  ref.Initialize(*this);
  skinSetterModules.push_back(&ref);
  if (std::unique_ptr<T>* field = FieldFor<T>()) {
    // The field's unused default is kept alive with the others rather than freed under
    // someone who may still hold it.
    if (*field) otherModules_.push_back(std::move(*field));
    *field = std::move(made);
  } else {
    otherModules_.push_back(std::move(made));
  }
  return ref;
}

template <class T>
void SkinSetter::Use(std::unique_ptr<T>& field) {
  if (GetModule<T>()) return;
  if (field) {
    field->Initialize(*this);
    skinSetterModules.push_back(field.get());
  } else {
    AddModule<T>();
  }
}

}  // namespace lv
