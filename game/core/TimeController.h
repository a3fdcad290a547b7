#pragma once
// TimeController: hit pauses, slow motion and its release, by changing the engine's time
// scale at once for a while or gradually over real seconds (so a change paces the same
// whatever the scale currently is).

#include <functional>

#include "engine/core/Routine.h"

namespace lv {

class Component;

class TimeController {
 public:
  using Easing = std::function<float(float)>;  ///< maps 0..1 to a blend factor
  using Callback = std::function<void()>;

  /// Holds the scale at `timeScale` for `frames` frames, then sets it to 1.
  static Routine TimeFreezeProcess(float timeScale, int frames);
  /// Holds the scale at `timeScale` for `durationInSeconds` real seconds, then sets it to 1.
  static Routine TimeFreezeProcess(float timeScale, float durationInSeconds);

  /// Moves the scale linearly to `targetScale` over `slowDownDuration` real seconds on
  /// `component`'s routines, stopping the change started before when it ran there too.
  static void ChangeTimeScale(Component& component, float targetScale, float slowDownDuration, Callback onComplete = {});
  /// The same, blended by `easingCurve` (its result clamped to 0..1).
  static void ChangeTimeScale(Component& component, float targetScale, Easing easingCurve, float slowDownDuration,
                              Callback onComplete = {});
  static void ResetTimeScale();

 private:
  static Routine ChangeTimeScaleRoutine(float targetScale, Easing easingCurve, float slowDownDuration, Callback onComplete);

  static inline RoutineHandle timeScaleRoutine;  // the last gradual change started
};

}  // namespace lv
