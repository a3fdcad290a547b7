#include "content/characters/CharacterPoser.h"

#include <cmath>

namespace lv {

namespace {

const int kRun = Animator::StringToHash("Run");
const int kFly = Animator::StringToHash("Fly");
const int kWin = Animator::StringToHash("Win");
const int kHappy = Animator::StringToHash("Happy");
const int kSad = Animator::StringToHash("Sad");

void Swing(const Ref<SceneObject>& limb, float forward, float outwards) {
  if (limb) limb->SetLocalEulerAngles(Vec3(-forward, 0, outwards));
}

}  // namespace

void CharacterPoser::OnFirstFrame() {
  if (body) bodyRest_ = body->LocalPosition();
  rested_ = true;
}

CharacterPoser::Pose CharacterPoser::PoseFor(int stateHash, float time) const {
  Pose pose;
  const float phase = std::sin(time * strideRate * 2 * math::Pi);
  if (stateHash == kRun) {
    pose.leftLeg = strideDegrees * phase;
    pose.rightLeg = -strideDegrees * phase;
    pose.leftArm = -strideDegrees * 0.8f * phase;
    pose.rightArm = strideDegrees * 0.8f * phase;
    pose.bodyLift = 0.04f * std::abs(phase);
  } else if (stateHash == kFly) {
    pose.leftArmSide = pose.rightArmSide = 80;
    pose.leftLeg = 15;
    pose.rightLeg = -10;
  } else if (stateHash == kWin) {
    pose.leftArmSide = pose.rightArmSide = 150 + 15 * phase;
  } else if (stateHash == kHappy) {
    pose.bodyLift = 0.3f * std::abs(std::sin(time * 2 * math::Pi));
    pose.leftArmSide = pose.rightArmSide = 160;
  } else if (stateHash == kSad) {
    const float slump = math::Clamp01(time / 0.6f);
    pose.bodyPitch = 25 * slump;
    pose.bodyLift = -0.08f * slump;
    pose.leftArm = pose.rightArm = -10 * slump;
  }
  return pose;
}

void CharacterPoser::Apply(const Pose& pose) {
  if (body) {
    body->SetLocalPosition(bodyRest_ + Vec3(0, pose.bodyLift, 0));
    body->SetLocalEulerAngles(Vec3(pose.bodyPitch, 0, 0));
  }
  // Raising outwards turns the left arm towards -x and the right one towards +x.
  Swing(leftArm, pose.leftArm, -pose.leftArmSide);
  Swing(rightArm, pose.rightArm, pose.rightArmSide);
  Swing(leftLeg, pose.leftLeg, 0);
  Swing(rightLeg, pose.rightLeg, 0);
}

void CharacterPoser::OnAfterFrame() {
  if (!rested_ || !animator || !animator->IsActiveAndEnabled()) return;
  Apply(PoseFor(animator->StateHash(), animator->StateTime()));
}

}  // namespace lv
