/*
 * Applies a skin colour to the camera background whenever a skin arrives or the tag changes.
 */
#pragma once
// SkinSetterModuleCamera: writes a camera's background colour.

#include "engine/camera/Camera.h"
#include "game/skins/SkinSetterModule.h"

namespace lv {

class SkinSetterModuleCamera : public SkinSetterModule<Camera> {
 public:
  SkinTag backgroundColorType = SkinTag::NotSetColor;  ///< authored

  const SkinTag& BackgroundColorType() const { return backgroundColorType; }
  void SetBackgroundColorType(const SkinTag& tag) { SetTag(backgroundColorType, tag); }

 protected:
  void SetSkinInternal(Skin& skin) override {
    Camera* camera = Target();
    if (!camera) return;
    // A tag that is not set leaves the camera's present background alone instead of overwriting
    // it.
    if (ValidateSet(backgroundColorType)) camera->SetBackgroundColor(skin.GetColor(backgroundColorType));
  }
};

}  // namespace lv
