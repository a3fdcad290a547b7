/*
 * Forwards component requests to the engine reached through owner_, so a component must be
 * attached to an object before these calls are made.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {

Component::~Component() = default;

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before OnCreate has run this sends no hook: the flag is merely stored, and the engine reads it
  // once the component is created.
  GetEngine().RefreshEnabled(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!owner_->ActiveInHierarchy()) {
    Log::Warning("routine not started: '" + owner_->Name() + "' is inactive");
    return {};
  }
  return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle.Valid()) GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

void Component::Destroy() { GetEngine().Destroy(*this); }

void Component::SleepFrameHook() { GetEngine().SleepFrameHook(*this); }

void Component::WakeFrameHook() { GetEngine().WakeFrameHook(*this); }

}  // namespace lv
