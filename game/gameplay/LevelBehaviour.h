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

 private:
  int _manHappyHash = Animator::StringToHash("Happy");
  int _manSadHash = Animator::StringToHash("Sad");
};

}  // namespace lv
