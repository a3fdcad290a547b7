#pragma once
// GeneratedLevelRig: makes a generated level playable. The generation pipeline lays road
// pieces and the finish; once they stand, this wires them into a level description, joins
// each piece's road to the next so the bride runs on, and brings the game camera and the
// bride, as an authored level scene has them.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace lv {

class SceneObject;

class GeneratedLevelRig : public Component {
 public:
  static constexpr int kMaxFramesToWait = 30;  ///< for the pipeline to lay its pieces

  /// Wires the generated level under `root` once its finish exists; false while it does not.
  static bool TryRig(SceneObject& root);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnLevelInit();
  Routine RigWhenLaid();
};

}  // namespace lv
