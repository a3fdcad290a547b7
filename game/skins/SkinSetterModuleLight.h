/*
 * Passes a skin's colour for one tag to the light on the setter's object.
 */
#pragma once
// SkinSetterModuleLight: writes a light's colour.

#include "engine/render/Light.h"
#include "game/skins/SkinSetterModuleColorTags.h"

namespace lv {

class SkinSetterModuleLight : public SkinSetterModuleColorTag<Light> {
 public:
  void SetColorType(const SkinTag& tag) { SetTag(colorType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    Light* light = Target();
    if (!light) return;
    // With no tag set, the light keeps its own colour.
    if (ValidateSet(colorType)) light->SetColor(skin.GetColor(colorType));
  }
};

}  // namespace lv
