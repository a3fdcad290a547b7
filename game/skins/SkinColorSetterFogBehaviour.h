#pragma once
// SkinColorSetterFogBehaviour: colours the scene fog from a skin gradient, read at
// 1 - `fogColorGradientRelativeHeight` (0.5 takes the gradient's middle colour).

#include "engine/core/Component.h"
#include "game/skins/SkinTag.h"

namespace lv {

class Skin;

class SkinColorSetterFogBehaviour : public Component {
 public:
  SkinTag FogCT;                                 ///< the fog's gradient tag; authored
  float fogColorGradientRelativeHeight = 0.5f;  ///< measured from the gradient's end

  /// Switches the scene fog on.
  void OnCreate() override;
  /// Sets the fog colour from `skin`; nothing for an empty skin.
  void ChangeSkin(Skin* skin);
};

}  // namespace lv
