#pragma once
// PlayMoments: the moments of a run that the player should hear (and may feel), raised by
// the gameplay code where they happen and answered by whoever cares, such as the sound
// director. Level state changes have their own events on the level manager; these are
// the moments inside a level.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace lv {

class PlayMoments : public EngineService {
 public:
  explicit PlayMoments(Engine&) {}
  static PlayMoments& Of(Engine& engine) { return engine.Service<PlayMoments>(); }

  Event<int> OnPickUp;             ///< a pick-up was taken, with its bonus
  Event<> OnObstacleHit;           ///< an obstacle was struck
  Event<> OnVeilCut;               ///< the veil lost its end to an obstacle
  Event<> OnFlyStart;              ///< a ramp launched the bride
  Event<> OnLanding;               ///< she came down from a flight
  Event<> OnFall;                  ///< she dropped into a hole
  Event<> OnFinishReached;         ///< she passed the finish arch
  Event<bool> OnGroomReaction;     ///< the groom turned happy (true) or sad (false)
  Event<int> OnCountStep;          ///< a counting number on the screen moved to this value
};

}  // namespace lv
