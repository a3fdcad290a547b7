/*
 * Gathers the skin modules that suit an object's components into one list and passes each skin on
 * to that list. Creation fills the list, the first frame starts the modules, and destruction
 * unsubscribes them. The list holds plain pointers, while the module fields and otherModules_ own
 * the objects, so taking a module off the list does not free it.
 */
#include "game/skins/SkinSetter.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SmallList.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGraphic.h"

namespace lv {

// Each kind is allocated up front because the settings accessors dereference these fields, even
// for kinds that never reach the list.
SkinSetter::SkinSetter()
    : skinSetterModuleCamera(std::make_unique<lv::SkinSetterModuleCamera>()),
      skinSetterModuleGraphic(std::make_unique<lv::SkinSetterModuleGraphic>()),
      skinSetterModuleLight(std::make_unique<lv::SkinSetterModuleLight>()),
      skinSetterModuleMaterial(std::make_unique<lv::SkinSetterModuleMaterial>()),
      skinSetterModuleParticleSystem(std::make_unique<lv::SkinSetterModuleParticleSystem>()),
      skinSetterModuleRenderer(std::make_unique<lv::SkinSetterModuleRenderer>()),
      skinSetterModuleSpriteGradient(std::make_unique<lv::SkinSetterModuleSpriteGradient>()),
      skinSetterModuleSpriteRenderer(std::make_unique<lv::SkinSetterModuleSpriteRenderer>()),
      skinSetterModuleText(std::make_unique<lv::SkinSetterModuleText>()),
      skinSetterModuleTrailRenderer(std::make_unique<lv::SkinSetterModuleTrailRenderer>()) {}

SkinSetter::~SkinSetter() = default;

void SkinSetter::SetSkin(Skin* skin) {
  if (!isActive_) return;
  for (SkinSetterModuleBase* m : skinSetterModules) m->SetSkin(skin);
}

bool SkinSetter::RemoveModule(SkinSetterModuleBase* module) {
  auto it = std::find(skinSetterModules.begin(), skinSetterModules.end(), module);
  // RemoveModule<T>() passes null when no T is listed, which ends here as false.
  if (!module || it == skinSetterModules.end()) return false;
  skinSetterModules.erase(it);
  // Off the list the module no longer belongs to the setter's skin: stop it following.
  module->Dispose();
  return true;
}

// Use() skips a kind that is already listed, so a repeated call adds no duplicates.
void SkinSetter::Initialize() {
  const SceneObject& o = Owner();
  auto* sprite = o.GetComponent<SpriteRenderer>();
  if (o.GetComponent<Camera>()) Use(skinSetterModuleCamera);
  if (o.GetComponent<UIGraphic>()) Use(skinSetterModuleGraphic);
  if (o.GetComponent<Light>()) Use(skinSetterModuleLight);
  if (o.GetComponent<ParticleSystem>()) Use(skinSetterModuleParticleSystem);
  // An object with a SpriteRenderer gets the sprite module instead of this one.
  if (!sprite && o.GetComponent<Renderer>()) Use(skinSetterModuleRenderer);
  // A gradient sprite gets two modules, this one listed, and so applied, before the plain sprite
  // module.
  if (sprite && sprite->SharedMaterial() && sprite->SharedMaterial()->Shader() == Material::kSpritesGradientShader)
    Use(skinSetterModuleSpriteGradient);
  if (sprite) Use(skinSetterModuleSpriteRenderer);
  if (o.GetComponent<TextLabel>()) Use(skinSetterModuleText);
  if (o.GetComponent<TrailRenderer>()) Use(skinSetterModuleTrailRenderer);
  // Fallback for an object that matched nothing above; one with just a Light already has one
  // module and skips it.
  if (skinSetterModules.empty()) AddSkinSetterMaterial();
}

void SkinSetter::AddSkinSetterMaterial() { Use(skinSetterModuleMaterial); }

void SkinSetter::OnCreate() { Initialize(); }

void SkinSetter::OnFirstFrame() {
  // A snapshot (in place: objects first shown in play start here): a module's first
  // application may add or remove modules.
  SmallList<SkinSetterModuleBase*, 8> modules;
  for (SkinSetterModuleBase* m : skinSetterModules) modules.Add(m);
  for (size_t i = 0; i < modules.Size(); ++i) modules[i]->StartModule();
}

void SkinSetter::OnDestroyed() {
  for (SkinSetterModuleBase* m : skinSetterModules) m->Dispose();
}

}  // namespace lv
