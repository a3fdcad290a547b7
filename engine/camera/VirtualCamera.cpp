/*
 * Registers with CameraBrain while enabled and works out a pose on request. UpdatePose starts from
 * the object's own placement, lets an active follow body replace it when there is a Follow target,
 * then lets LookAt override the rotation alone, aimed from the final position.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ThirdPersonFollow.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace lv {

ThirdPersonFollow* VirtualCamera::Body() const {
  ThirdPersonFollow* body = Owner().GetComponent<ThirdPersonFollow>();
  return body && body->IsActiveAndEnabled() ? body : nullptr;
}

bool VirtualCamera::IsLive() const {
  const CameraBrain* brain = GetEngine().FindService<CameraBrain>();
  return brain && brain->LiveCamera() == this;
}

void VirtualCamera::UpdatePose(float deltaTime, Vec3& position, Quat& rotation) {
  SceneObject& self = Owner();
  position = self.Position();
  rotation = self.Rotation();
  SceneObject* follow = Follow();
  if (ThirdPersonFollow* body = Body(); body && follow) {
    body->Evaluate(follow->Position(), follow->Rotation(), deltaTime, position, rotation);
  }
  if (SceneObject* target = LookAt()) {
    const Vec3 toTarget = target->Position() - position;
    // A target practically at the camera gives no usable direction, so the rotation found so far
    // stays.
    if (glm::length(toTarget) > 1e-5f) rotation = math::LookRotation(toTarget);
  }
  self.SetPositionAndRotation(position, rotation);
}

void VirtualCamera::OnEnabled() { GetEngine().Service<CameraBrain>().AddVirtualCamera(*this); }

void VirtualCamera::OnDisabled() {
  // FindService, unlike Service, does not create a brain just to leave it.
  if (CameraBrain* brain = GetEngine().FindService<CameraBrain>()) brain->RemoveVirtualCamera(*this);
}

}  // namespace lv
