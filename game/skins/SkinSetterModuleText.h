#pragma once
// SkinSetterModuleText: writes a rich-text label's outline colour, rounded to 8 bits per
// channel as the label's text format stores it.

#include <cmath>

#include "engine/ui/TextLabel.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleText : public SkinSetterModule<TextLabel> {
 public:
  SkinTag outlineColorType = SkinTag::NotSetColor;  ///< authored

  const SkinTag& OutlineColorType() const { return outlineColorType; }
  void SetOutlineColorType(const SkinTag& tag) { SetTag(outlineColorType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    TextLabel* label = Target();
    if (!label) return;
    if (ValidateSet(outlineColorType)) label->outlineColor = To8Bit(skin.GetColor(outlineColorType));
  }

 private:
  static Color To8Bit(const Color& c) {
    const auto q = [](float v) { return std::round(math::Clamp01(v) * 255.0f) / 255.0f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

}  // namespace lv
