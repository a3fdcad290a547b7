#pragma once
// CuttedPieceBehaviour: the loose piece of veil that drops away when an obstacle cuts the
// veil. It rides along hidden, kinematic and without its outline in the physics world
// until Activate shows the cut segments and hands the piece to physics. Pieces come from
// a pool: handed out again, a piece rides along as a newly made one does.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/core/ISpawnable.h"

namespace lv {

class CuttedPieceBehaviour : public Component, public ISpawnable {
 public:
  std::vector<Ref<SceneObject>> _parts;  // indexed like the veil's segments, hidden in the template
  Ref<RigidBody> _pieceBody;

  /// Shows the parts start .. end - 1 and lets the piece fall.
  void Activate(int start, int end);

  void OnCreate() override;
  /// Both put the piece back to riding along as a newly made one does: every part hidden,
  /// its own scale, kinematic, still and without its outline. On the way out as well, so
  /// that it enters the physics world again as it first did.
  void OnSpawn() override { RideAgain(); }
  void OnDespawn() override { RideAgain(); }

 private:
  void Ride();
  void RideAgain();

  Vec3 madeScale_{1};  // the piece's own scale as made; a drop under a scaled parent may change it
};

}  // namespace lv
