/*
 * Switches a set of limb shapes and bodies between animated and physical. SetDeathParameters sets
 * the drag, EnableRagdoll wakes the limbs and pushes them, and SetRagdollPartsTrigger then lets
 * them pass through things. All of them work on the two part lists and skip empty entries.
 */
#include "game/gameplay/RagdollBehaviour.h"

#include "engine/core/SceneObject.h"

namespace lv {

void RagdollBehaviour::SetDeathParameters() {
  for (const auto& body : _partBodies) {
    if (!body) continue;
    body->SetAngularDrag(_targetAngularDrag);
    body->SetDrag(_targetDrag);
  }
}

void RagdollBehaviour::WakeLimbs(const Vec3* holePosition) {
  for (const auto& shape : _partShapes) {
    if (shape) shape->SetEnabled(true);
  }
  const Vec3 root = Owner().Position();
  for (const auto& body : _partBodies) {
    if (!body) continue;
    // Comes before the forces, since a kinematic body does not respond to them.
    body->SetKinematic(false);
    if (holePosition) {
      // Only the horizontal part: a limb above the hole is pulled across it, not down.
      const Vec3 towards = *holePosition - body->Owner().Position();
      const float length = glm::length(towards);
      // For an offset of (3, -4, 0), length 5, and a _forceAtDirection of 10 this gives (6, -8,
      // 0), of which (6, 0, 0) is applied. The length test avoids dividing by zero.
      const Vec3 d = length > 0 ? towards / length * _forceAtDirection : Vec3(0);
      body->AddForceAtPosition(Vec3(d.x, 0, d.z), *holePosition, _forceMode);
      body->AddExplosionForce(_force, root, 0.5f, _upwardsModifier, _forceMode);
    } else {
      body->AddExplosionForce(_force, root, 0.5f, _upwardsModifier, ForceMode::Impulse);
    }
  }
}

void RagdollBehaviour::EnableRagdoll(const Vec3& holePosition) { WakeLimbs(&holePosition); }

void RagdollBehaviour::EnableRagdoll() { WakeLimbs(nullptr); }

void RagdollBehaviour::SetRagdollPartsTrigger() {
  for (const auto& shape : _partShapes) {
    if (shape) shape->SetTrigger(true);
  }
}

void RagdollBehaviour::DisableRagdoll() {
  for (const auto& shape : _partShapes) {
    if (shape) shape->SetEnabled(false);
  }
  for (const auto& body : _partBodies) {
    if (body) body->SetKinematic(true);
  }
}

void RagdollBehaviour::CollectRagdollParts() {
  // Cleared first so that collecting again does not list parts twice.
  _partShapes.clear();
  _partBodies.clear();
  for (ContactShape* shape : Owner().GetComponentsInChildren<ContactShape>()) _partShapes.emplace_back(shape);
  for (RigidBody* body : Owner().GetComponentsInChildren<RigidBody>()) _partBodies.emplace_back(body);
}

}  // namespace lv
