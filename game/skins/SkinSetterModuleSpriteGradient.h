#pragma once
// SkinSetterModuleSpriteGradient: colours a gradient sprite (the "Sprites/Gradient"
// shader, the sky backdrop) from a skin gradient: "_TopColor" takes the gradient's first
// colour key and "_BottomColor" its last, on the sprite renderer's own material.

#include "engine/render/SpriteRenderer.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleSpriteGradient : public SkinSetterModule<SpriteRenderer> {
 public:
  SkinTag gradientType = SkinTag::NotSetGradient;  ///< authored

  const SkinTag& GradientType() const { return gradientType; }
  void SetGradientType(const SkinTag& tag) { SetTag(gradientType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    SpriteRenderer* sprite = Target();
    if (!sprite || !ValidateSet(gradientType)) return;
    const auto& keys = skin.GetGradient(gradientType)->ColorKeys();
    if (keys.empty()) return;
    Material& material = sprite->GetMaterial();
    material.SetColor(Material::TopColorId(), keys.front().color);
    material.SetColor(Material::BottomColorId(), keys.back().color);
  }
};

}  // namespace lv
