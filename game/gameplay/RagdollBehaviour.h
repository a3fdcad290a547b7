#pragma once
// RagdollBehaviour: the bride's ragdoll. Its limbs ride along kinematic and without
// contact until she falls into a hole; then they take the death drag, wake up as physics
// bodies pushed towards the hole, and finally turn into triggers so they drop through.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactShape.h"
#include "engine/physics/RigidBody.h"

namespace lv {

class RagdollBehaviour : public Component {
 public:
  std::vector<Ref<ContactShape>> _partShapes;
  std::vector<Ref<RigidBody>> _partBodies;
  float _targetDrag = 5;
  float _targetAngularDrag = 0.2f;
  float _force = 2;
  float _upwardsModifier = 2;
  float _forceAtDirection = 15;
  ForceMode _forceMode = ForceMode::Impulse;

  /// The drag every limb gets once she is dead.
  void SetDeathParameters();
  /// Lets physics take the limbs, pushed towards `holePosition` and up from the root.
  void EnableRagdoll(const Vec3& holePosition);
  /// Every limb shape becomes a trigger: the ragdoll no longer rests on the ground.
  void SetRagdollPartsTrigger();
  /// Lets physics take the limbs with only the upward push, as an impulse.
  void EnableRagdoll();
  /// Back to riding along: shapes off, bodies kinematic.
  void DisableRagdoll();
  /// Fills the lists with the shapes and bodies on the root and its active descendants.
  void CollectRagdollParts();

 private:
  void WakeLimbs(const Vec3* holePosition);
};

}  // namespace lv
