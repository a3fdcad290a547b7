#pragma once
// SkinSetterModuleMaterial: colours a material asset itself, so every object that uses it
// follows the skin. Both colours are written on every application, set tags or not: a tag
// that is not set writes what the skin has for it (transparent black when nothing).

#include "engine/render/Material.h"
#include "game/skins/SkinSetterModuleColorTags.h"

namespace lv {

class SkinSetterModuleMaterial : public SkinSetterModuleBaseEmissionTags<Material> {
 protected:
  void SetSkinInternal(Skin& skin) override {
    Material* material = Target();
    if (!material) return;  // authored only: there is no component to find
    material->SetColor(Material::PropertyToID(baseColorReferenceTag), skin.GetColor(baseColorType));
    material->SetColor(Material::PropertyToID(emissionColorReferenceTag), skin.GetColor(emissionColorType));
  }
};

}  // namespace lv
