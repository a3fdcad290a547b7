/*
 * Feeds limb and look-at weights to an animator whenever it raises its IK event. The setters
 * record the wanted state and, without smoothing, jump the current weights at once. OnAnimatorIK
 * moves smoothed weights towards their targets, then hands weights and goal placements to the
 * animator.
 */
#include "game/gameplay/IKCharUpdater.h"

#include "engine/core/Engine.h"

namespace lv {

IKGoalToObjectMap& IKCharUpdater::Entry(int index) {
  // The limbs in the order left foot, right foot, left hand, right hand.
  switch (index) {
    case 0: return leftFoot;
    case 1: return rightFoot;
    case 2: return leftHand;
    default: return rightHand;
  }
}

void IKCharUpdater::OnEnabled() {
  SetIKActive(IKGoalsSettings.IsActiveOnEnable);
  SetIsLookAtActive(LookAtSettings.IsActiveOnEnable);
  if (animator) {
    animator->OnAnimatorIK.Subscribe(this, &IKCharUpdater::OnAnimatorIK);
    // Kept apart from the public `animator`, which may be reassigned before OnDisabled has to
    // unsubscribe from this one.
    subscribedAnimator_ = animator;
  }
}

void IKCharUpdater::OnDisabled() {
  if (subscribedAnimator_) subscribedAnimator_->OnAnimatorIK.Unsubscribe(this, &IKCharUpdater::OnAnimatorIK);
  subscribedAnimator_.Reset();
}

void IKCharUpdater::SetIKActive(bool active) {
  isIKActive = active;
  // When smoothing, the current weights stay put for OnAnimatorIK to fade. Otherwise they are
  // copied here, so a changed PositionWeight takes effect at the next call.
  if (IKGoalsSettings.SmoothTransitions) return;
  for (int i = 0; i < 4; ++i) {
    IKGoalToObjectMap& entry = Entry(i);
    entry.positionWeightCurrent = active ? entry.PositionWeight : 0;
    entry.rotationWeightCurrent = active ? entry.RotationWeight : 0;
  }
}

void IKCharUpdater::SetIsLookAtActive(bool active) {
  isLookAtActive = active;
  if (!LookAtSettings.SmoothTransitions) lookAtWeightCurrent = active ? 1.0f : 0.0f;
}

void IKCharUpdater::SetLookAtActive(bool active) {
  SetIsLookAtActive(active);
  // Without a target this also takes back the jump to full weight the line above may have made.
  if (!LookObj) SetIsLookAtActive(false);
}

void IKCharUpdater::SetLookAtActive(bool active, SceneObject* lookObj) {
  LookObj = lookObj;
  SetIsLookAtActive(active);
}

void IKCharUpdater::OnAnimatorIK() {
  if (!animator) return;
  const float dt = GetEngine().GetTime().DeltaTime();
  // The largest weight change in one pass: a multiplier of 2 and a frame of 0.02 s give 0.04, so a
  // fade from 0 to 1 takes about 25 passes.
  const float step = dt * IKGoalsSettings.SmoothSpeedMultiplier;
  for (int i = 0; i < 4; ++i) {
    IKGoalToObjectMap& entry = Entry(i);
    if (!entry.UpdateGoal) continue;
    const float positionTarget = isIKActive ? entry.PositionWeight : 0;
    const float rotationTarget = isIKActive ? entry.RotationWeight : 0;
    if (IKGoalsSettings.SmoothTransitions) {
      entry.positionWeightCurrent = math::MoveTowards(entry.positionWeightCurrent, positionTarget, step);
      entry.rotationWeightCurrent = math::MoveTowards(entry.rotationWeightCurrent, rotationTarget, step);
    }
    animator->SetIKPositionWeight(entry.IKGoalType, entry.positionWeightCurrent);
    // A driven limb without a goal object keeps its last goal placement.
    if (isIKActive && entry.GoalObject) animator->SetIKPosition(entry.IKGoalType, entry.GoalObject->Position());
    animator->SetIKRotationWeight(entry.IKGoalType, entry.rotationWeightCurrent);
    if (isIKActive && entry.GoalObject) animator->SetIKRotation(entry.IKGoalType, entry.GoalObject->Rotation());
  }

  if (isLookAtActive && LookObj) animator->SetLookAtPosition(LookObj->Position());
  // Runs with the look-at off too, so the weight can fade out although no new position is passed.
  if (LookAtSettings.SmoothTransitions) {
    const float target = isLookAtActive ? LookAtWeight : 0;
    lookAtWeightCurrent = math::MoveTowards(lookAtWeightCurrent, target, dt * LookAtSettings.SmoothSpeedMultiplier);
  }
  animator->SetLookAtWeight(lookAtWeightCurrent);
}

}  // namespace lv
