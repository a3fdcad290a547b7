#pragma once
// IKCharUpdater: pins a character's feet and hands to goal objects and turns its head to a
// look target through the animator's inverse kinematics, with optional smooth fading of
// the weights. It sets the values from the animator's IK pass once a frame.

#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace lv {

/// How one feature (the limbs, or the look-at) is switched and faded.
struct IKUpdaterSettingsBlock {
  bool IsActiveOnEnable = false;
  bool SmoothTransitions = false;    // weights move gradually instead of jumping
  float SmoothSpeedMultiplier = 1;   // weight change per second when smoothing
};

/// One limb and the object it reaches for.
struct IKGoalToObjectMap {
  bool UpdateGoal = false;
  AvatarIKGoal IKGoalType = AvatarIKGoal::LeftFoot;
  Ref<SceneObject> GoalObject;
  float PositionWeight = 1;
  float RotationWeight = 1;

  static IKGoalToObjectMap For(AvatarIKGoal goal) {
    IKGoalToObjectMap map;
    map.IKGoalType = goal;
    return map;
  }

  float PositionWeightCurrent() const { return positionWeightCurrent; }
  void SetPositionWeightCurrent(float weight) { positionWeightCurrent = weight; }
  float RotationWeightCurrent() const { return rotationWeightCurrent; }
  void SetRotationWeightCurrent(float weight) { rotationWeightCurrent = weight; }

  float positionWeightCurrent = 0;
  float rotationWeightCurrent = 0;
};

class IKCharUpdater : public Component {
 public:
  Ref<Animator> animator;
  IKUpdaterSettingsBlock IKGoalsSettings;
  IKGoalToObjectMap leftFoot = IKGoalToObjectMap::For(AvatarIKGoal::LeftFoot);
  IKGoalToObjectMap rightFoot = IKGoalToObjectMap::For(AvatarIKGoal::RightFoot);
  IKGoalToObjectMap leftHand = IKGoalToObjectMap::For(AvatarIKGoal::LeftHand);
  IKGoalToObjectMap rightHand = IKGoalToObjectMap::For(AvatarIKGoal::RightHand);
  IKUpdaterSettingsBlock LookAtSettings;
  float LookAtWeight = 1;
  Ref<SceneObject> LookObj;

  const IKGoalToObjectMap& LeftFoot() const { return leftFoot; }
  const IKGoalToObjectMap& RightFoot() const { return rightFoot; }
  const IKGoalToObjectMap& LeftHand() const { return leftHand; }
  const IKGoalToObjectMap& RightHand() const { return rightHand; }
  bool IsIKActive() const { return isIKActive; }
  bool IsLookAtActive() const { return isLookAtActive; }
  float LookAtWeightCurrent() const { return lookAtWeightCurrent; }

  void SetIKActive(bool active);
  /// Switches the look-at; it stays off without a look target.
  void SetLookAtActive(bool active);
  void SetLookAtActive(bool active, SceneObject* lookObj);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void SetIsLookAtActive(bool active);
  void OnAnimatorIK();
  IKGoalToObjectMap& Entry(int index);

  bool isIKActive = false;
  bool isLookAtActive = false;
  float lookAtWeightCurrent = 0;
  Ref<Animator> subscribedAnimator_;
};

}  // namespace lv
