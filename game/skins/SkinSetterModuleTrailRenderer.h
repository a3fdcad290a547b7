/*
 * Applying a skin looks up the gradient stored under one tag and sets it on the target trail; with
 * no target, or a tag that ValidateSet turns down, the trail is left untouched.
 */
#pragma once
// SkinSetterModuleTrailRenderer: writes a trail's colour gradient.

#include "engine/render/TrailRenderer.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleTrailRenderer : public SkinSetterModule<TrailRenderer> {
 public:
  SkinTag gradientType = SkinTag::NotSetGradient;  ///< authored

  const SkinTag& GradientType() const { return gradientType; }
  void SetGradientType(const SkinTag& tag) { SetTag(gradientType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    TrailRenderer* trail = Target();
    if (!trail) return;
    if (ValidateSet(gradientType)) trail->SetColorGradient(*skin.GetGradient(gradientType));
  }
};

}  // namespace lv
