#pragma once
// UIGroup: shared settings of a UI subtree. Its opacity multiplies down the tree (a group
// at 0.5 inside one at 0.5 shows at 0.25); a group that is not interactable, or does not
// block input, lets no element below it take pointer input.

#include "engine/core/Component.h"

namespace lv {

class UIGroup : public Component {
 public:
  float alpha = 1;           ///< 0..1
  bool interactable = true;  ///< elements below may be operated
  bool blocksInput = true;   ///< elements below catch pointer input

  /// Product of the alphas of the enabled groups on `object` and its ancestors.
  static float EffectiveAlpha(const SceneObject& object);
  /// True when every enabled group on `object` and its ancestors is interactable and
  /// blocks input.
  static bool AllowsInput(const SceneObject& object);
};

}  // namespace lv
