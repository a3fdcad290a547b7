#pragma once
// SkinSetterGroup: acts on a set of skin setters at once. SkinSetterGroupGraphic toggles
// the UI graphic colour tag of all its setters between two tags (a normal and a
// highlighted button colour, say), re-theming the whole group from the active skin.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/skins/SkinTag.h"

namespace lv {

class SkinSetter;

class SkinSetterGroup : public Component {
 public:
  /// The setters acted on (authored).
  std::vector<Ref<SkinSetter>> targetsSkinSetters;

  /// Lists every setter on this object and its descendants, inactive ones included, in
  /// hierarchy order.
  void Initialize();
  virtual void Toggle() = 0;
};

class SkinSetterGroupGraphic : public SkinSetterGroup {
 public:
  SkinTag skinColorTypeOne;  ///< authored
  SkinTag skinColorTypeTwo;  ///< authored

  /// Each setter's graphic tag moves to the second tag, or back to the first when it is
  /// on the second already; setters without a graphic module gain one.
  void Toggle() override;
};

}  // namespace lv
