#pragma once
// DeferredInvoker: builds frame routines that wait, then run one action. The caller starts
// the routine on one of its components, whose routine runner then holds it: deactivating
// or destroying that component's object drops it and the action never runs.

#include <functional>
#include <memory>

#include "engine/core/Routine.h"

namespace lv {

class DeferredInvoker {
 public:
  using Action = std::function<void()>;

  /// Waits for a built-in wait (e.g. WaitSeconds(2)), then runs `action`.
  static Routine InvokeAfter(RoutineWaitAwaiter wait, Action action);
  /// Waits until `wait` (owned by the routine) stops asking to wait, then runs `action`.
  static Routine InvokeAfter(std::unique_ptr<CustomWait> wait, Action action);
  /// Waits `seconds` of game time (standing still at time scale 0), then runs `action`.
  static Routine InvokeAfter(float seconds, Action action);
  /// Waits `seconds` of real time, whatever the time scale, then runs `action`.
  static Routine InvokeAfterRealtime(float seconds, Action action);

 private:
  static Routine InvokeAfterInline(RoutineWaitAwaiter wait, Action action);
  static Routine InvokeAfterInline(std::unique_ptr<CustomWait> wait, Action action);
};

}  // namespace lv
