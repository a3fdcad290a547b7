#pragma once
// PlayerTargetBehaviour: the point the bride chases. A path follower carries this
// component's object along the current road piece at a smoothly changed speed; the target
// point, a child, is shifted sideways by the player's drags as far as there is ground
// beside the road, and a drag that brings it over another road piece moves the follower
// onto that piece's spline without a jump of the target.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/spline/PathFollower.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameSettings.h"
#include "game/input/IEventReciever.h"

namespace lv {

class LevelBehaviour;

class PlayerTargetBehaviour : public Component, public IEventReciever {
 public:
  static constexpr float kSideProbeHeight = 2;      // units above the candidate
  static constexpr float kSideProbeAhead = 1;       // units ahead of the candidate
  static constexpr float kSideProbeDistance = 20;   // units down
  static constexpr float kRoadProbeDistance = 100;  // units down from the centre probe

  Ref<PathFollower> _splineController;
  Ref<SceneObject> _targetPoint;         // its local x is the sideways offset from the spline
  Ref<SceneObject> _raycastPointCenter;  // where the road piece under the target is probed

  PathFollower* SplineController() const { return _splineController.Get(); }
  SceneObject* TargetPoint() const { return _targetPoint.Get(); }
  /// The road mesh of the piece the follower was last switched to; null before the first.
  SceneObject* CurrentRoadMesh() const { return roadMesh.Get(); }
  float CurrentSpeed() const { return _currentSpeed; }

  void Init(LevelBehaviour* levelBehaviour);
  /// Tweens the follower's speed to `speed`: accelerating over AccelerationDuration,
  /// otherwise (also for the same speed) over DecelerationDuration.
  void ChangeSpeed(float speed);

  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData&) override {}

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  /// Accepts `candidate` (a local position of the target) when there is ground
  /// PathSideOffset beyond it, one unit ahead; moves the target there then.
  bool TryMoveSideways(const Vec3& candidate);
  /// Moves the follower onto the road piece under the centre probe, if it is another one.
  void CheckRoadPiece();

  const GameSettings* _settings = nullptr;
  TweenHandle _changeSpeedTweener;
  float _currentSpeed = 0;
  Ref<LevelBehaviour> _levelBehaviour;
  Ref<SceneObject> roadMesh;
};

}  // namespace lv
