/*
 * Turns the animator's state and its time into body, limb and head transforms. The first frame
 * records the rest positions; after each later pass a pose is worked out from state and time alone
 * and written relative to rest, so nothing accumulates between frames. A state with no case here
 * gives the zero pose, which returns the figure to rest.
 */
#include "content/characters/CharacterPoser.h"

#include <algorithm>
#include <cmath>

namespace lv {

namespace {

const int kRun = Animator::StringToHash("Run");
const int kFly = Animator::StringToHash("Fly");
const int kWin = Animator::StringToHash("Win");
const int kHappy = Animator::StringToHash("Happy");
const int kSad = Animator::StringToHash("Sad");

// A positive turn about x would take a hanging limb backwards, hence the minus.
void Swing(const Ref<SceneObject>& limb, float forward, float outwards) {
  if (limb) limb->SetLocalEulerAngles(Vec3(-forward, 0, outwards));
}

}  // namespace

void CharacterPoser::OnFirstFrame() {
  if (body) bodyRest_ = body->LocalPosition();
  if (leftLeg) leftLegRest_ = leftLeg->LocalPosition();
  if (rightLeg) rightLegRest_ = rightLeg->LocalPosition();
  rested_ = true;
}

// Legs that hang from the body go with it; legs standing beside it take its lift, so a
// jump lifts the whole figure and nothing comes apart.
void CharacterPoser::Stride(const Ref<SceneObject>& leg, const Vec3& rest, float forward, float lift) {
  if (!leg) return;
  // A negative lift is cut to 0, so legs beside the body keep their height when the slump lowers
  // it by 0.08.
  if (leg->Parent() != body.Get()) leg->SetLocalPosition(rest + Vec3(0, std::max(0.0f, lift), 0));
  Swing(leg, forward, 0);
}

CharacterPoser::Pose CharacterPoser::PoseFor(int stateHash, float time) const {
  Pose pose;
  // At a strideRate of 2 a cycle lasts 0.5 seconds; at 0.125 seconds the phase is 1, which puts
  // the left leg 35 degrees forward and the left arm 28 back.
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
    // The absolute sine makes two hops a second, whatever the strideRate.
    pose.bodyLift = 0.3f * std::abs(std::sin(time * 2 * math::Pi));
    pose.leftArmSide = pose.rightArmSide = 160 + 12 * phase;
    pose.headPitch = -12;
  } else if (stateHash == kSad) {
    // Grows over 0.6 seconds and then holds: at 0.3 seconds it is 0.5, a lean of 12.5 degrees.
    const float slump = math::Clamp01(time / 0.6f);
    pose.bodyPitch = 25 * slump;
    pose.bodyLift = -0.08f * slump;
    pose.leftArm = pose.rightArm = -10 * slump;
    pose.leftArmSide = pose.rightArmSide = -4 * slump;  // arms hang in close
    pose.headPitch = 30 * slump;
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
  Stride(leftLeg, leftLegRest_, pose.leftLeg, pose.bodyLift);
  Stride(rightLeg, rightLegRest_, pose.rightLeg, pose.bodyLift);
  if (head) head->SetLocalEulerAngles(Vec3(pose.headPitch, 0, 0));
}

void CharacterPoser::OnAfterFrame() {
  // Posing before the rest positions are recorded would pull the body to its parent's origin.
  if (!rested_ || !animator || !animator->IsActiveAndEnabled()) return;
  Apply(PoseFor(animator->StateHash(), animator->StateTime()));
}

}  // namespace lv
