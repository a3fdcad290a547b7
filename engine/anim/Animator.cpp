/*
 * Queues triggers as they are set and turns them into state changes when Pass runs. SetTrigger
 * feeds three lists: a capped log, the hashes ever fired, and the pending queue that Pass drains.
 * Names live in a map beside them, filled by the calls that take a name, so a bare hash can be
 * shown by name once that name has been added.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/StableHash.h"

namespace lv {

int Animator::StringToHash(std::string_view name) { return StableHash(name); }

void Animator::SetTrigger(std::string_view name) {
  // Must come first: the hash overload looks the name up for its log entry.
  AddName(name);
  SetTrigger(StringToHash(name));
}

void Animator::SetTrigger(int hash) {
  // At 64 entries the oldest is dropped before the push, so the 65th trigger pushes out the first.
  if (fired_.size() == kFiredLogLength) fired_.erase(fired_.begin());
  fired_.push_back({hash, NameOf(hash), GetEngine().GetTime().FrameCount()});
  if (!WasFired(hash)) everFired_.push_back(hash);
  // A trigger is a flag: setting it twice before it is taken still fires it once.
  if (!IsTriggerPending(hash)) pending_.push_back(hash);
}

void Animator::ResetTrigger(int hash) { std::erase(pending_, hash); }

bool Animator::IsTriggerPending(int hash) const {
  return std::find(pending_.begin(), pending_.end(), hash) != pending_.end();
}

bool Animator::WasFired(int hash) const {
  return std::find(everFired_.begin(), everFired_.end(), hash) != everFired_.end();
}

// An entry already stored under this hash is kept, so adding a name again changes nothing.
void Animator::AddName(std::string_view name) { names_.try_emplace(StringToHash(name), name); }

void Animator::SetState(std::string_view name) {
  AddName(name);
  stateHash_ = StringToHash(name);
  stateName_ = name;
  stateTime_ = 0;
}

const std::string& Animator::NameOf(int hash) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string unknown;
  auto it = names_.find(hash);
  return it == names_.end() ? unknown : it->second;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) { Goal(goal).positionWeight = math::Clamp01(weight); }

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) { Goal(goal).rotationWeight = math::Clamp01(weight); }

void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = math::Clamp01(weight); }

Animator::~Animator() {
  // Null once OnDisabled has run or the registry itself has been destroyed, so neither case
  // removes twice.
  if (registry_) registry_->Remove(*this);
}

void Animator::OnEnabled() {
  // The lists of triggers made ready while the scene is built, so the first trigger fired
  // in play (the groom's at the finish) allocates nothing; the log never grows past this.
  if (fired_.capacity() < kFiredLogLength) {
    fired_.reserve(kFiredLogLength);
    everFired_.reserve(kTriggerRoom);
    pending_.reserve(kTriggerRoom);
  }
  GetEngine().AnimationStage.Subscribe(this, &Animator::Pass);
  GetEngine().Service<AnimatorRegistry>().Add(*this);
}

void Animator::OnDisabled() {
  GetEngine().AnimationStage.Unsubscribe(this, &Animator::Pass);
  if (registry_) registry_->Remove(*this);
}

void Animator::Pass() {
  // With several pending, each overwrites the one before, and the last one set is the state that
  // remains.
  for (int hash : pending_) {
    stateHash_ = hash;
    stateName_ = NameOf(hash);
    stateTime_ = 0;
  }
  // Cleared before the event, so a trigger set by an OnAnimatorIK handler waits for the next pass.
  pending_.clear();
  stateTime_ += GetEngine().GetTime().DeltaTime() * speed_;
  ++passes_;
  OnAnimatorIK.Raise();
}

}  // namespace lv
