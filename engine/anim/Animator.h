#pragma once
// Animator: a character's animation state, driven by triggers named by a stable 32-bit hash
// (StringToHash), with inverse-kinematics goals for the four limbs and a look-at that IK code
// sets from the OnAnimatorIK hook. The renderer's procedural animation reads the current
// state and its time; tests read the log of fired triggers.
//
// Once a frame, in the engine's animation stage and only while the animator is enabled, it
// takes the pending triggers in the order they were set (each one makes the state named like
// it current and restarts the state's clock), advances the state's clock by the frame's game
// time and raises OnAnimatorIK. Triggers set while it is disabled stay pending until it is
// enabled again, unless ResetTrigger clears them.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace lv {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

class AnimatorRegistry;

class Animator : public Component {
 public:
  ~Animator() override;

  /// The name hash every caller uses for triggers and states (32-bit FNV-1a of the UTF-8 bytes,
  /// as a signed int): the same name gives the same value in every run and on every platform.
  static int StringToHash(std::string_view name);

  // ---- triggers ------------------------------------------------------------------------
  struct FiredTrigger {
    int hash = 0;
    std::string name;     ///< empty when the trigger was fired by hash and its name is unknown
    uint64_t frame = 0;   ///< the engine's frame count when it was fired
  };

  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool IsTriggerPending(int hash) const;
  /// How many of the latest SetTrigger calls FiredTriggers keeps: a character that lives
  /// through a whole session fires a few triggers a level, and its log must not grow with it.
  static constexpr size_t kFiredLogLength = 64;
  /// Distinct triggers a character is made ready for (it may have more; they then allocate).
  static constexpr size_t kTriggerRoom = 8;
  /// The latest SetTrigger calls (at most kFiredLogLength), oldest first.
  const std::vector<FiredTrigger>& FiredTriggers() const { return fired_; }
  /// Whether a trigger of that hash was ever fired (since the last ClearFiredTriggers).
  bool WasFired(int hash) const;
  bool WasFired(std::string_view name) const { return WasFired(StringToHash(name)); }
  void ClearFiredTriggers() {
    fired_.clear();
    everFired_.clear();
  }

  // ---- state ---------------------------------------------------------------------------
  /// Makes `name` known so that triggers fired by hash can be shown by name; also a way to
  /// name the starting state.
  void AddName(std::string_view name);
  void SetState(std::string_view name);
  /// The current state's name ("" for the starting state or a hash whose name is unknown).
  const std::string& StateName() const { return stateName_; }
  /// Hash of the current state; 0 for the starting state.
  int StateHash() const { return stateHash_; }
  /// Game seconds since the current state began (only counted while enabled).
  float StateTime() const { return stateTime_; }
  /// Playback speed of the state's clock.
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // ---- inverse kinematics --------------------------------------------------------------
  struct IKGoal {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
  };

  void SetIKPosition(AvatarIKGoal goal, const Vec3& position) { Goal(goal).position = position; }
  void SetIKRotation(AvatarIKGoal goal, const Quat& rotation) { Goal(goal).rotation = rotation; }
  /// Weights are clamped to 0..1.
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  const IKGoal& GetIKGoal(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)]; }
  Vec3 GetIKPosition(AvatarIKGoal goal) const { return GetIKGoal(goal).position; }
  Quat GetIKRotation(AvatarIKGoal goal) const { return GetIKGoal(goal).rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return GetIKGoal(goal).positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return GetIKGoal(goal).rotationWeight; }

  void SetLookAtPosition(const Vec3& position) { lookAtPosition_ = position; }
  void SetLookAtWeight(float weight);
  Vec3 LookAtPosition() const { return lookAtPosition_; }
  float LookAtWeight() const { return lookAtWeight_; }

  /// Raised once a frame while enabled, after the state update: the place to set IK values.
  Event<Animator> OnAnimatorIK;
  /// Number of animation passes run so far.
  uint64_t PassCount() const { return passes_; }

  /// Take part in the animation stage and join the engine's AnimatorRegistry.
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AnimatorRegistry;

  void Pass();
  IKGoal& Goal(AvatarIKGoal goal) { return goals_[static_cast<int>(goal)]; }
  const std::string& NameOf(int hash) const;

  std::vector<int> pending_;
  std::vector<FiredTrigger> fired_;
  std::vector<int> everFired_;  // each hash once: a character knows only a few triggers
  std::unordered_map<int, std::string> names_;
  std::string stateName_;
  int stateHash_ = 0;
  float stateTime_ = 0;
  float speed_ = 1;
  IKGoal goals_[4];
  Vec3 lookAtPosition_{0};
  float lookAtWeight_ = 0;
  uint64_t passes_ = 0;
  AnimatorRegistry* registry_ = nullptr;  // while listed there
};

}  // namespace lv
