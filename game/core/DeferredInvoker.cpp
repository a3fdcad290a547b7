/*
 * Builds the waiting routines: the public overloads turn their argument into a wait and hand it to
 * one of two coroutines, which take it by value so that it outlives the call.
 */
#include "game/core/DeferredInvoker.h"

namespace lv {

Routine DeferredInvoker::InvokeAfter(RoutineWaitAwaiter wait, Action action) {
  return InvokeAfterInline(std::move(wait), std::move(action));
}

Routine DeferredInvoker::InvokeAfter(std::unique_ptr<CustomWait> wait, Action action) {
  return InvokeAfterInline(std::move(wait), std::move(action));
}

Routine DeferredInvoker::InvokeAfter(float seconds, Action action) {
  return InvokeAfterInline(WaitSeconds(seconds), std::move(action));
}

Routine DeferredInvoker::InvokeAfterRealtime(float seconds, Action action) {
  return InvokeAfterInline(WaitRealSeconds(seconds), std::move(action));
}

Routine DeferredInvoker::InvokeAfterInline(RoutineWaitAwaiter wait, Action action) {
  co_await std::move(wait);
  if (action) action();
}

Routine DeferredInvoker::InvokeAfterInline(std::unique_ptr<CustomWait> wait, Action action) {
  // A null wait is skipped and the action follows without a pause. An empty action is skipped too,
  // since calling an empty std::function throws.
  if (wait) co_await WaitFor(*wait);
  if (action) action();
}

}  // namespace lv
