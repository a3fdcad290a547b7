/*
 * Starts a timed wait on press and stops it on release, so letting go after 3 of 4 seconds changes
 * nothing.
 */
#include "game/ui/DebugConsoleActivation.h"

#include "engine/core/SceneObject.h"

namespace lv {

void DebugConsoleActivation::OnPointerDown(const PointerEventData&) {
  activationHoldProcess = StartRoutine(InvokeAfter(activationHoldTimeSeconds, [this] { ToggleActive(); }));
}

void DebugConsoleActivation::OnPointerUp(const PointerEventData&) {
  if (activationHoldProcess.Valid()) StopRoutine(activationHoldProcess);
}

void DebugConsoleActivation::ToggleActive() {
  if (!debugLogManager) return;
  SceneObject& console = debugLogManager->Owner();
  console.SetActive(!console.ActiveSelf());
}

// The action is taken by value so that the coroutine still owns it after the wait.
Routine DebugConsoleActivation::InvokeAfter(float, std::function<void()> action) {
  co_await WaitRealSeconds(activationHoldTimeSeconds);
  action();
}

}  // namespace lv
