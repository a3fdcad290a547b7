/*
 * Measures places along a level's road pieces as if laid end to end, and passes the finish on to
 * the groom's animator and the finish camera. RoadDistance converts a place on one piece into a
 * whole-road distance. FinishDistance uses it to locate the gate and keeps the result.
 */
#include "game/gameplay/LevelBehaviour.h"

#include "game/gameplay/GameplaySettings.h"
#include "game/level/PlayMoments.h"

namespace lv {

void LevelBehaviour::SetManEndGameState(int length) {
  const GameSettings& settings = FetchGameSettings();
  // Recorded before the animator check, so the getters answer even without a groom.
  _manReactedTo = length;
  _manHappy = length >= settings.MinBridalVeilLenghtToHappy;
  if (!_manAnimator) return;
  _manAnimator->SetTrigger(_manHappy ? _manHappyHash : _manSadHash);
  PlayMoments::Of(GetEngine()).GroomReaction(_manHappy);
}

float LevelBehaviour::RoadDistance(const Spline* piece, float distance) const {
  float before = 0;
  for (const lv::RoadData& road : _roadData) {
    const Spline* spline = road.Path.Get();
    if (!spline) continue;
    // With pieces of length 10 and 20, a point 5 into the second gives 15.
    if (spline == piece) return before + distance;
    before += spline->Length();
  }
  return -1;
}

float LevelBehaviour::FinishDistance() const {
  // Negative means not computed yet; later changes to the road or gate go unnoticed.
  if (_finishDistance >= 0) return _finishDistance;
  float total = 0;
  for (const lv::RoadData& road : _roadData)
    if (road.Path) total += road.Path->Length();
  _finishDistance = total;
  const SceneObject* point = _finishTargetPoint.Get();
  const SceneObject* gate = point && point->Parent() ? point->Parent() : point;
  if (!gate) return _finishDistance;
  const Vec3 at = gate->Position();
  float nearest = -1;
  for (const lv::RoadData& road : _roadData) {
    const Spline* spline = road.Path.Get();
    if (!spline || spline->Length() <= 0) continue;
    const float relative = spline->NearestRelativePosition(at);
    const float gap = glm::length(spline->PositionAt(relative) - at);
    // On a tie the earlier piece wins.
    if (nearest >= 0 && gap >= nearest) continue;
    nearest = gap;
    _finishDistance = RoadDistance(spline, relative * spline->Length());
  }
  return _finishDistance;
}

void LevelBehaviour::ActivateFinishCamera() {
  if (_finishCamera) _finishCamera->SetPriority(kFinishCameraPriority);
}

}  // namespace lv
