#pragma once
// SkinSetterModuleRenderer: writes a renderer's base and emission colours into the
// renderer's own material instance, so objects sharing a material stay independent.

#include "engine/render/Renderer.h"
#include "game/skins/SkinSetterModuleColorTags.h"

namespace lv {

class SkinSetterModuleRenderer : public SkinSetterModuleBaseEmissionTags<Renderer> {
 protected:
  void SetSkinInternal(Skin& skin) override {
    Renderer* renderer = Target();
    if (!renderer) return;
    // Looked up on every application: the reference names may be re-authored at any time.
    baseColorId = Material::PropertyToID(baseColorReferenceTag);
    emissionColorId = Material::PropertyToID(emissionColorReferenceTag);
    if (ValidateSet(baseColorType)) renderer->GetMaterial().SetColor(baseColorId, skin.GetColor(baseColorType));
    if (ValidateSet(emissionColorType))
      renderer->GetMaterial().SetColor(emissionColorId, skin.GetColor(emissionColorType));
  }

 private:
  int baseColorId = 0;
  int emissionColorId = 0;
};

}  // namespace lv
