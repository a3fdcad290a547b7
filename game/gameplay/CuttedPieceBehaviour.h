#pragma once
// CuttedPieceBehaviour: the loose piece of veil that drops away when an obstacle cuts the
// veil. It rides along hidden, kinematic and without its outline in the physics world
// until Activate shows the cut segments and hands the piece to physics.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

namespace lv {

class CuttedPieceBehaviour : public Component {
 public:
  std::vector<Ref<SceneObject>> _parts;  // indexed like the veil's segments, hidden in the template
  Ref<RigidBody> _pieceBody;

  /// Shows the parts start .. end - 1 and lets the piece fall.
  void Activate(int start, int end);

  void OnCreate() override;
};

}  // namespace lv
