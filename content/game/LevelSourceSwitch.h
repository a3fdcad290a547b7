#pragma once
// LevelSourceSwitch: where levels come from. The authored level scenes play while the
// level number lies within the level list; past its end, when the content asks for it,
// generated levels take over. The switch enables the level system or the level
// controller (with the rig that makes its levels playable) to match the level number.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lv {

class LevelSystem;
class LevelController;
class GeneratedLevelRig;

class LevelSourceSwitch : public Component {
 public:
  Ref<LevelSystem> levelSystem;
  Ref<LevelController> levelController;
  Ref<GeneratedLevelRig> rig;
  int authoredLevels = 0;  ///< levels 1..authoredLevels are the authored scenes

  /// Enables the source that serves `level`.
  void Apply(int level);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelChange();
};

}  // namespace lv
