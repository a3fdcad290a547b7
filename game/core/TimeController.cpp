/*
 * Changes the engine's global time scale, either holding it for a number of frames or real
 * seconds, or blending it towards a target. The freeze routines are returned to the caller to run,
 * while a gradual change is started here on the given component. Only that gradual change is
 * remembered, in one static handle shared by every caller, so a later change can stop the earlier
 * one.
 */
#include "game/core/TimeController.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace lv {
namespace {

Time& Clock() { return Engine::Current().GetTime(); }

}  // namespace

Routine TimeController::TimeFreezeProcess(float timeScale, int frames) {
  Clock().SetTimeScale(timeScale);
  // A count of zero or less skips the wait, so the scale goes back to 1 in the same step.
  for (int counter = 0; counter < frames; ++counter) co_await NextFrame();
  Clock().SetTimeScale(1);
}

Routine TimeController::TimeFreezeProcess(float timeScale, float durationInSeconds) {
  Clock().SetTimeScale(timeScale);
  co_await WaitRealSeconds(durationInSeconds);
  Clock().SetTimeScale(1);
}

void TimeController::ChangeTimeScale(Component& component, float targetScale, float slowDownDuration,
                                     Callback onComplete) {
  ChangeTimeScale(component, targetScale, Easing{}, slowDownDuration, std::move(onComplete));
}

void TimeController::ChangeTimeScale(Component& component, float targetScale, Easing easingCurve,
                                     float slowDownDuration, Callback onComplete) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    // The handle is static and would otherwise outlast the engine whose routine it names.
    Engine::AddStaticReset([] { timeScaleRoutine = {}; });
  }
  // Stopping by handle on another component's runner would reach into its routines; the
  // stop is only meant for a change this component runs itself.
  if (timeScaleRoutine.Valid() && component.GetEngine().Routines().IsOwnedBy(timeScaleRoutine, component)) {
    component.StopRoutine(timeScaleRoutine);
  }
  timeScaleRoutine = component.StartRoutine(
      ChangeTimeScaleRoutine(targetScale, std::move(easingCurve), slowDownDuration, std::move(onComplete)));
}

void TimeController::ResetTimeScale() { Clock().SetTimeScale(1); }

Routine TimeController::ChangeTimeScaleRoutine(float targetScale, Easing easingCurve, float slowDownDuration,
                                               Callback onComplete) {
  Time& time = Clock();
  // Blending starts from whatever scale is current, so a change that replaces a half-finished one
  // carries on without a jump.
  const float startTimeScale = time.TimeScale();
  float t = 0;
  while (t < slowDownDuration) {
    const float linear = t / slowDownDuration;
    const float blend = std::clamp(easingCurve ? easingCurve(linear) : linear, 0.0f, 1.0f);
    // From scale 1 to 0.2 over 2 seconds without easing, t = 0.5 gives blend 0.25 and scale 0.8.
    time.SetTimeScale(startTimeScale + (targetScale - startTimeScale) * blend);
    t += time.UnscaledDeltaTime();
    co_await NextFrame();
  }
  // The loop ends without having applied a blend of 1, so the target is set exactly here; a
  // duration of zero or less comes straight to this line.
  time.SetTimeScale(targetScale);
  if (onComplete) onComplete();
}

}  // namespace lv
