#pragma once
// SkinSetterModuleGraphic: writes a UI graphic's colour (images and labels alike).

#include "engine/ui/UIGraphic.h"
#include "game/skins/SkinSetterModuleColorTags.h"

namespace lv {

class SkinSetterModuleGraphic : public SkinSetterModuleColorTag<UIGraphic> {
 public:
  void SetColorType(const SkinTag& tag) { SetTag(colorType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    UIGraphic* graphic = Target();
    if (!graphic) return;
    if (ValidateSet(colorType)) graphic->color = skin.GetColor(colorType);
  }
};

}  // namespace lv
