#pragma once
// One-call shortcuts that give a component a skin value from code: each takes (or adds)
// the SkinSetter on the component's object, takes (or adds) the module of its kind and
// sets the module's tag, which applies the active skin at once.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "game/skins/SkinSetter.h"

namespace lv {
namespace skin_extensions {

/// The object's setter, added when it has none.
inline SkinSetter& SetterOf(const Component& component) {
  SceneObject& object = component.Owner();
  if (SkinSetter* setter = object.GetComponent<SkinSetter>()) return *setter;
  return object.AddComponent<SkinSetter>();
}

template <class Module>
Module& ModuleOf(const Component& component) {
  return SetterOf(component).GetModuleSafe<Module>();
}

}  // namespace skin_extensions

namespace RendererExtensions {
inline void SkinSetBaseColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleRenderer>(c).SetBaseColorType(tag);
}
inline void SkinSetEmissionColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleRenderer>(c).SetEmissionColorType(tag);
}
}  // namespace RendererExtensions

namespace SpriteRendererExtensions {
inline void SkinSetColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleSpriteRenderer>(c).SetColorType(tag);
}
inline void SkinSetSpriteType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleSpriteRenderer>(c).SetSpriteType(tag);
}
}  // namespace SpriteRendererExtensions

namespace TextExtensions {
inline void SkinSetOutlineColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleText>(c).SetOutlineColorType(tag);
}
}  // namespace TextExtensions

namespace TrailRendererExtensions {
inline void SkinSetGradientType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleTrailRenderer>(c).SetGradientType(tag);
}
}  // namespace TrailRendererExtensions

namespace GraphicExtensions {
inline void SkinSetColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleGraphic>(c).SetColorType(tag);
}
}  // namespace GraphicExtensions

namespace CameraExtensions {
inline void SkinSetBackgroundColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleCamera>(c).SetBackgroundColorType(tag);
}
}  // namespace CameraExtensions

namespace ParticleSystemExtensions {
inline void SkinSetStartColorType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleParticleSystem>(c).SetStartColorType(tag);
}
inline void SkinSetGradientColorOverLifetimeType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleParticleSystem>(c).SetGradientColorOverLifetimeType(tag);
}
inline void SkinSetGradientColorBySpeedType(const Component& c, const SkinTag& tag) {
  skin_extensions::ModuleOf<SkinSetterModuleParticleSystem>(c).SetGradientColorBySpeedType(tag);
}
}  // namespace ParticleSystemExtensions

}  // namespace lv
