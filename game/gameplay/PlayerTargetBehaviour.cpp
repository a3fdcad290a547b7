/*
 * Turns drags into sideways moves of the target point and changes the follower's speed by tween.
 * OnDrag first tries the move, then looks for a new road piece, even when the move was refused.
 * Init must supply the level behaviour before pieces can be switched.
 */
#include "game/gameplay/PlayerTargetBehaviour.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/GameplaySettings.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/input/UIEventsBroadcast.h"

namespace lv {

void PlayerTargetBehaviour::OnEnabled() {
  UIEventsBroadcast::RegisterReciever(this);
  _settings = &FetchGameSettings();
}

void PlayerTargetBehaviour::OnDisabled() { UIEventsBroadcast::UnRegisterReciever(this); }

void PlayerTargetBehaviour::Init(LevelBehaviour* levelBehaviour) { _levelBehaviour = levelBehaviour; }

void PlayerTargetBehaviour::ChangeSpeed(float speed) {
  if (!_settings) _settings = &FetchGameSettings();
  // The old tween goes first, or two of them would write the speed at once. The new one starts
  // from the follower's present speed, so an interrupted change goes on without a jump.
  _changeSpeedTweener.Kill();
  PathFollower* follower = _splineController.Get();
  const float from = follower ? follower->Speed() : _currentSpeed;
  const float duration = speed > _currentSpeed ? _settings->AccelerationDuration : _settings->DecelerationDuration;
  _changeSpeedTweener = GetEngine().Service<Tweens>().FromTo<float>(
      this,
      [this](float value) {
        if (_splineController) _splineController->SetSpeed(value);
        _currentSpeed = value;
      },
      from, speed, duration);
}

void PlayerTargetBehaviour::OnDrag(const PointerEventData& event) {
  if (!_targetPoint) return;
  if (!_settings) _settings = &FetchGameSettings();
  const float dx = event.delta.x * UIEventsBroadcast::ReferenceScreenCorelation().x * _settings->TurnMulitplier;
  TryMoveSideways(_targetPoint->LocalPosition() + Vec3(dx, 0, 0));
  CheckRoadPiece();
}

// The probe lies further out than the candidate, which keeps a margin to the road's edge. With a
// PathSideOffset of 0.5, a candidate at x = -2 is probed at -2.5. On a miss the target stays where
// it was.
bool PlayerTargetBehaviour::TryMoveSideways(const Vec3& candidate) {
  // x = 0 counts as the right side.
  const float outward = candidate.x < 0 ? candidate.x - _settings->PathSideOffset : candidate.x + _settings->PathSideOffset;
  const Vec3 probe =
      Owner().TransformPoint(Vec3(outward, candidate.y, candidate.z) + Vec3(0, kSideProbeHeight, kSideProbeAhead));
  PhysicsWorld& physics = GetEngine().Service<PhysicsWorld>();
  if (!physics.Raycast(probe, Vec3(0, -1, 0), kSideProbeDistance, _settings->GroundLayer)) return false;
  _targetPoint->SetLocalPosition(candidate);
  return true;
}

void PlayerTargetBehaviour::CheckRoadPiece() {
  if (!_raycastPointCenter || !_levelBehaviour) return;
  RaycastHit hit;
  PhysicsWorld& physics = GetEngine().Service<PhysicsWorld>();
  if (!physics.Raycast(_raycastPointCenter->Position(), Vec3(0, -1, 0), hit, kRoadProbeDistance,
                       _settings->GroundLayer)) {
    return;
  }
  // Already on it: most drags, and no need to look through every piece of a long road.
  if (roadMesh && roadMesh.Get() == hit.object) return;
  for (const lv::RoadData& road : _levelBehaviour->RoadData()) {
    if (road.RoadMesh.Get() != hit.object) continue;
    roadMesh = hit.object;
    PathFollower* follower = _splineController.Get();
    if (!follower || !road.Path) return;
    // Saved in world space because moving the follower carries the target along. After the switch
    // it is put back, and then only its sideways offset is kept: a local (1.5, 0.2, -0.3) becomes
    // (1.5, 0, 0).
    const Vec3 targetWorld = _targetPoint->Position();
    follower->SetSpline(road.Path.Get());
    follower->SetRelativePosition(road.Path->NearestRelativePosition(follower->Owner().Position()));
    follower->Refresh();
    _targetPoint->SetPosition(targetWorld);
    _targetPoint->SetLocalPosition(Vec3(_targetPoint->LocalPosition().x, 0, 0));
    return;
  }
}

}  // namespace lv
