#pragma once
// PlayMoments: the moments of a run that the player should hear (and may feel), told by
// the gameplay code where they happen and answered by whoever listens, such as the sound
// director. Level state changes have their own events on the level manager; these are
// the moments inside a level.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace lv {

class PlayMoments : public EngineService {
 public:
  explicit PlayMoments(Engine&) {}
  static PlayMoments& Of(Engine& engine) { return engine.Service<PlayMoments>(); }

  Event<PlayMoments, int> OnPickUp;          ///< a pick-up was taken, with its bonus
  Event<PlayMoments> OnObstacleHit;          ///< an obstacle was struck
  Event<PlayMoments> OnVeilCut;              ///< the veil lost its end to an obstacle
  Event<PlayMoments> OnFlyStart;             ///< a ramp launched the bride
  Event<PlayMoments> OnLanding;              ///< she came down from a flight
  Event<PlayMoments> OnFall;                 ///< she dropped into a hole
  Event<PlayMoments> OnFinishReached;        ///< she passed the finish arch
  Event<PlayMoments, bool> OnGroomReaction;  ///< the groom turned happy (true) or sad (false)
  Event<PlayMoments, int> OnCountStep;       ///< a counting number on the screen moved to this value

  void PickUp(int bonus) { OnPickUp.Raise(bonus); }
  void ObstacleHit() { OnObstacleHit.Raise(); }
  void VeilCut() { OnVeilCut.Raise(); }
  void FlyStart() { OnFlyStart.Raise(); }
  void Landing() { OnLanding.Raise(); }
  void Fall() { OnFall.Raise(); }
  void FinishReached() { OnFinishReached.Raise(); }
  void GroomReaction(bool happy) { OnGroomReaction.Raise(happy); }
  void CountStep(int value) { OnCountStep.Raise(value); }
};

}  // namespace lv
