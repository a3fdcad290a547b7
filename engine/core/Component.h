#pragma once
// Component: a piece of behaviour on a scene object, with the engine's lifecycle hooks.
//
// Lifecycle (one place dispatches it: Engine, see Engine.h for the frame order):
//   OnCreate      once, when the component first exists on an active object (at once, or when
//                 the construction scope that built it closes, or at first activation);
//   OnEnabled     each time it becomes enabled and active in the hierarchy (right after OnCreate
//                 the first time);
//   OnFirstFrame  once, at the start of the first frame after it was first enabled;
//   OnFrame / OnPhysicsStep / OnAfterFrame  while enabled and active, after OnFirstFrame;
//   OnDisabled    each time it stops being enabled and active (also before destruction);
//   OnDestroyed   once, at the end of the frame in which it or its object was destroyed;
//   OnQuit        once, when the application quits.
// Only components that override OnFrame, OnPhysicsStep or OnAfterFrame are put in those
// hooks' lists, so an idle component costs nothing per frame. Hooks are public so the
// engine can tell, at compile time, which ones a type overrides.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace lv {

class Engine;
class SceneObject;
class ContactShape;

/// A physics contact as delivered to both sides, after the physics step.
struct Contact {
  SceneObject* other = nullptr;        ///< the other side's scene object
  ContactShape* otherShape = nullptr;  ///< the other side's contact shape
  ContactShape* ownShape = nullptr;    ///< this side's contact shape
  Vec3 point{0};                       ///< a contact point in world space (trigger: the other shape's position)
  Vec3 normal{0, 1, 0};                ///< from the other side towards this one
  Vec3 relativeVelocity{0};
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const { return activeAndEnabled_; }

  template <class T>
  T* GetComponent() const;

  /// Runs the routine's first segment now and schedules the rest; the routine dies when
  /// this component's object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Queues this component's destruction at the end of the frame.
  void Destroy();

  /// A component with nothing to do for a while leaves the list of OnFrame hooks, so the
  /// frame does not visit it, and rejoins it (at the end) when it has work again. Woken
  /// while the frame's hooks are being run, it is called from the next frame on.
  void SleepFrameHook();
  void WakeFrameHook();
  bool FrameHookAsleep() const { return (hooks_ & kFrameHook) != 0 && created_ && !destroyed_ && hookIndex_[0] < 0; }

  // ---- lifecycle hooks -------------------------------------------------------------
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnQuit() {}
  virtual void OnTriggerContact(const Contact&) {}
  virtual void OnCollisionContact(const Contact&) {}

 private:
  friend class SceneObject;
  friend class Engine;

  enum Hook : uint8_t { kFrameHook = 1, kPhysicsHook = 2, kAfterFrameHook = 4 };

  SceneObject* owner_ = nullptr;
  uint64_t sequence_ = 0;           // creation order
  uint8_t hooks_ = 0;               // which per-frame hooks the type overrides
  int hookIndex_[3] = {-1, -1, -1};  // position in the engine's hook lists
  bool enabled_ = true;
  bool created_ = false;             // OnCreate has run
  bool activeAndEnabled_ = false;    // OnEnabled has run without a matching OnDisabled
  bool started_ = false;             // OnFirstFrame has run
  bool queuedForStart_ = false;
  bool destroyed_ = false;           // OnDestroyed has run
};

}  // namespace lv
