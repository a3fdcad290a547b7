/*
 * Three phase hooks lead to UpdatePosition, and the test of UpdateMethod lets just one of them
 * through, so the object is not moved twice in different phases. A new method applies from the
 * next hook that runs.
 */
#include "game/gameplay/CameraTarget.h"

namespace lv {

void CameraTarget::UpdatePosition() {
  SceneObject* target = Target.Get();
  if (!target) return;
  SceneObject& self = Owner();
  const Vec3 own = self.Position();
  const Vec3 followed = target->Position();
  // With only LockX set, an own position of (1, 2, 3) and a target at (5, 6, 7) give (1, 6, 7).
  self.SetPosition({LockX ? own.x : followed.x, LockY ? own.y : followed.y, LockZ ? own.z : followed.z});
  if (FollowRotation) self.SetRotation(target->Rotation());
}

void CameraTarget::SetLockAxis(bool lockOnX, bool lockOnY, bool lockOnZ) {
  LockX = lockOnX;
  LockY = lockOnY;
  LockZ = lockOnZ;
}

void CameraTarget::OnFrame() {
  if (UpdateMethod == CameraUpdateMethod::EveryFrame) UpdatePosition();
}

void CameraTarget::OnPhysicsStep() {
  if (UpdateMethod == CameraUpdateMethod::PhysicsStep) UpdatePosition();
}

void CameraTarget::OnAfterFrame() {
  if (UpdateMethod == CameraUpdateMethod::AfterFrameUpdates) UpdatePosition();
}

}  // namespace lv
