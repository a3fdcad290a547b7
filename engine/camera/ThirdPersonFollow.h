#pragma once
// ThirdPersonFollow: the body of a virtual camera that sits behind and above its Follow
// target, like a camera on a shoulder rig. From the target's position: the shoulder is
// ShoulderOffset away in the target's heading frame (x mirrored by CameraSide), the hand
// VerticalArmLength above the shoulder along the target's up, and the camera CameraDistance
// behind the hand along the target's forward, looking the way the target looks.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lv {

class ThirdPersonFollow : public Component {
 public:
  Vec3 ShoulderOffset{0.5f, -0.4f, 0.0f};  ///< from the target, in its heading frame
  float VerticalArmLength = 0.4f;          ///< from the shoulder up to the hand
  float CameraSide = 1.0f;                 ///< 0 left shoulder, 1 right (mirrors ShoulderOffset.x)
  float CameraDistance = 2.0f;             ///< behind the hand
  /// Seconds to take up most (99%) of the target's motion, per axis of the target's frame;
  /// 0 follows rigidly.
  Vec3 Damping{0.1f, 0.5f, 0.3f};

  /// Places `position` and `rotation` for a target at `targetPosition`/`targetRotation`;
  /// `deltaTime` 0 (or a fresh start) follows without damping.
  void Evaluate(const Vec3& targetPosition, const Quat& targetRotation, float deltaTime, Vec3& position,
                Quat& rotation);
  /// Forgets the damped state, so the next evaluation snaps to the target.
  void ResetDamping() { hasPrevious_ = false; }

 private:
  Vec3 dampedRoot_{0};
  bool hasPrevious_ = false;
};

}  // namespace lv
