#include "engine/camera/ThirdPersonFollow.h"

#include <cmath>

namespace lv {

namespace {

// Damping times are "99% of the way": exp(-k t / time) = 1% at t = time.
constexpr float kDampingRate = 4.60517019f;  // ln(100)

}  // namespace

void ThirdPersonFollow::Evaluate(const Vec3& targetPosition, const Quat& targetRotation, float deltaTime,
                                 Vec3& position, Quat& rotation) {
  if (!hasPrevious_ || !(deltaTime > 0)) {
    dampedRoot_ = targetPosition;
  } else {
    // Each axis of the target's own frame catches up at its own rate.
    Vec3 local = glm::inverse(targetRotation) * (targetPosition - dampedRoot_);
    for (int axis = 0; axis < 3; ++axis) {
      if (Damping[axis] > 0) local[axis] *= 1.0f - std::exp(-kDampingRate * deltaTime / Damping[axis]);
    }
    dampedRoot_ += targetRotation * local;
  }
  hasPrevious_ = true;

  Vec3 shoulder = ShoulderOffset;
  const float side = std::clamp(CameraSide, 0.0f, 1.0f);
  shoulder.x = -ShoulderOffset.x + (2.0f * ShoulderOffset.x) * side;
  const Vec3 hand = dampedRoot_ + targetRotation * (shoulder + Vec3(0, VerticalArmLength, 0));
  position = hand - targetRotation * Vec3(0, 0, CameraDistance);
  rotation = targetRotation;
}

}  // namespace lv
