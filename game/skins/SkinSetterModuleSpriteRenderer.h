/*
 * Gives a sprite renderer its picture and tint from the skin, each under a separate tag.
 */
#pragma once
// SkinSetterModuleSpriteRenderer: writes a sprite renderer's sprite, then its colour.

#include "engine/render/SpriteRenderer.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleSpriteRenderer : public SkinSetterModule<SpriteRenderer> {
 public:
  // The not-set tags share one id, so ValidateSet's single comparison covers this sprite tag and
  // the colour tag below.
  SkinTag spriteType = SkinTag::NotSetSprite;  ///< authored
  SkinTag colorType = SkinTag::NotSetColor;  ///< authored

  const SkinTag& SpriteType() const { return spriteType; }
  void SetSpriteType(const SkinTag& tag) { SetTag(spriteType, tag); }
  const SkinTag& ColorType() const { return colorType; }
  void SetColorType(const SkinTag& tag) { SetTag(colorType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    SpriteRenderer* sprite = Target();
    if (!sprite) return;
    // Separate checks let a setter with just a colour tag recolour the sprite and keep its
    // picture.
    if (ValidateSet(spriteType)) sprite->SetSprite(skin.GetSprite(spriteType));
    if (ValidateSet(colorType)) sprite->SetColor(skin.GetColor(colorType));
  }
};

}  // namespace lv
