#pragma once
// CharacterPoser: turns an animator's state into simple procedural motion of a primitive
// character's limbs (running strides, spread arms in flight, a wave on winning, a "Happy"
// jump, a "Sad" slump with a hung head), so that drawing needs nothing but the meshes. It poses after the
// animator's pass each frame and stops while the animator is disabled (a ragdoll).

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace lv {

class CharacterPoser : public Component {
 public:
  Ref<Animator> animator;
  Ref<SceneObject> body;  // the upper body, pivoting at the hips; it bobs, jumps and slumps
  Ref<SceneObject> head;  // optional: nods with the mood
  Ref<SceneObject> leftArm, rightArm, leftLeg, rightLeg;  // pivots at the shoulders and hips

  float strideDegrees = 35;  // leg swing while running
  float strideRate = 2;      // strides per second

  void OnFirstFrame() override;
  void OnAfterFrame() override;

 private:
  struct Pose {
    float bodyLift = 0;   // units
    float bodyPitch = 0;  // degrees, forward positive
    float leftArm = 0, rightArm = 0;          // swing about x, degrees
    float leftArmSide = 0, rightArmSide = 0;  // raise about z, degrees outwards
    float leftLeg = 0, rightLeg = 0;
    float headPitch = 0;  // degrees, down positive
  };
  Pose PoseFor(int stateHash, float time) const;
  void Apply(const Pose& pose);
  void Stride(const Ref<SceneObject>& leg, const Vec3& rest, float forward, float lift);

  Vec3 bodyRest_{0};
  Vec3 leftLegRest_{0}, rightLegRest_{0};
  bool rested_ = false;
};

}  // namespace lv
