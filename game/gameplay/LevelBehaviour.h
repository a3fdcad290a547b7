#pragma once
// LevelBehaviour: the description of one level scene: its road pieces, the finish camera,
// the point the bride walks to at the finish and the groom who reacts to her veil.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/RoadData.h"

namespace lv {

class LevelBehaviour : public Component {
 public:
  static constexpr int kFinishCameraPriority = 20;

  std::vector<lv::RoadData> _roadData;  // searched in order
  Ref<VirtualCamera> _finishCamera;
  Ref<SceneObject> _finishTargetPoint;
  Ref<Animator> _manAnimator;

  const std::vector<lv::RoadData>& RoadData() const { return _roadData; }
  SceneObject* FinishTargetPoint() const { return _finishTargetPoint.Get(); }

  /// The groom plays "Sad" below the happy threshold of veil length, else "Happy".
  void SetManEndGameState(int length);
  /// Lets the finish camera take over (priority 20).
  void ActivateFinishCamera();

  /// How far along the whole road a point `distance` into `piece` lies, counting every
  /// earlier piece in full; -1 for a spline that is not one of the level's.
  float RoadDistance(const Spline* piece, float distance) const;
  /// The road distance of the finish gate (the parent of the finish point, which stands
  /// past the gate), or of the road's end when there is no finish; computed once.
  float FinishDistance() const;
  /// The veil length the groom last reacted to (-1 before the finish), and his reaction.
  int ManReactedTo() const { return _manReactedTo; }
  bool ManIsHappy() const { return _manHappy; }

 private:
  int _manReactedTo = -1;
  bool _manHappy = false;
  mutable float _finishDistance = -1;
  int _manHappyHash = Animator::StringToHash("Happy");
  int _manSadHash = Animator::StringToHash("Sad");
};

}  // namespace lv
