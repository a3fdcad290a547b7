#pragma once
// Engine: the frame loop and the one place that dispatches the component lifecycle.
//
// Engine::Tick(dt) runs one frame of `dt` real seconds, in this order:
//   1. OnFirstFrame of every component enabled since the last frame;
//   2. zero or more fixed physics steps: OnPhysicsStep hooks, PhysicsSimulate (the physics
//      service steps the world and delivers contacts), routines waiting for the step;
//   3. InputStage (platform input, UI pointer and drag events);
//   4. OnFrame hooks, in creation order;
//   5. routines waiting for a frame, game or real seconds, or a condition;
//   6. TweenStage;
//   7. AnimationStage (the animator's IK pass);
//   8. OnAfterFrame hooks, then CameraStage (cameras take their places once all moved);
//   9. DrawStage (only when a renderer subscribed);
//  10. deferred destruction (OnDisabled, OnDestroyed), then scene loads and unloads due.
// Hook lists are walked by index over the length they had when the walk began; entries of
// destroyed components are cleared and swept at the end of the frame, so adding or
// destroying components inside a hook is safe.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace lv {

/// Base of the engine's pluggable services (physics world, tweens, input, ...), created
/// on first use with a constructor taking the Engine and destroyed with it.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine that was created last and is still alive. Asserts that one exists.
  static Engine& Current();
  static bool HasCurrent();

  /// Runs one frame of `realDeltaTime` seconds (game time advances by it times the scale).
  void Tick(float realDeltaTime);

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  SceneManager& Scenes() { return *scenes_; }
  RoutineScheduler& Routines() { return *routines_; }
  PreferenceStore& Prefs() { return *prefs_; }
  /// Replaces the preference store (the app opens its file here).
  void SetPrefs(std::unique_ptr<PreferenceStore> prefs);
  Random& GetRandom() { return random_; }
  uint64_t PhysicsStepCount() const { return physicsSteps_; }

  bool IsDevelopmentBuild() const { return developmentBuild_; }
  void SetDevelopmentBuild(bool dev) { developmentBuild_ = dev; }

  // ---- objects -------------------------------------------------------------------------
  /// A new root object in the active scene.
  SceneObject& CreateObject(std::string name = "Object");
  void Destroy(SceneObject& object);
  void Destroy(Component& component);

  /// The first active component of type T over all loaded scenes, then the persist area.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    scenes_->ForEachScene([&](const Scene& s) {
      if (!found) found = s.FindObjectOfType<T>(includeInactive);
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  /// The same into `out`, emptied first: a caller that searches again and again keeps the
  /// room its last search made.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    scenes_->ForEachScene([&](const Scene& s) { s.FindObjectsOfType<T>(out, includeInactive); });
  }

  /// While one lives, new components wait: their OnCreate/OnEnabled run, in the order they
  /// were added, when the outermost scope closes. Scene and template builders run in one,
  /// so hooks see a finished hierarchy.
  class ConstructionScope {
   public:
    explicit ConstructionScope(Engine& engine);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    Engine& engine_;
  };

  // ---- stages for services -------------------------------------------------------------
  Event<Engine, float> PhysicsSimulate;  ///< one fixed step of the given game seconds
  Event<Engine> InputStage;
  Event<Engine> TweenStage;
  Event<Engine> AnimationStage;
  Event<Engine> CameraStage;
  Event<Engine> DrawStage;
  /// Raised when the application goes to the background (true) and when it comes back
  /// (false); the game pauses and resumes its level on it.
  Event<Engine, bool> ApplicationPause;
  /// The platform's report of the application going to the background or coming back.
  void NotifyApplicationPause(bool paused) { ApplicationPause.Raise(paused); }

  // ---- services ------------------------------------------------------------------------
  template <class T>
  T& Service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    services_.emplace(typeid(T), service.get());
    serviceOrder_.push_back(std::move(service));
    return ref;
  }
  template <class T>
  T* FindService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- quitting ------------------------------------------------------------------------
  /// Runs OnQuit on every created component once; the engine keeps running until destroyed.
  void Quit();
  bool IsQuitting() const { return quitting_; }

  /// Registers a reset of process-wide state (a singleton slot, a cache) run when an engine
  /// is destroyed, so that the next engine (the next test) starts clean.
  static void AddStaticReset(std::function<void()> reset);

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;

  struct HookList {
    std::vector<Component*> items;
    bool dirty = false;
  };

  void Attach(Component& c);                // a component was added to an object
  void Create(Component& c);                // OnCreate, hook registration
  void RefreshEnabled(Component& c);        // OnEnabled / OnDisabled as the state demands
  void ObjectActivated(SceneObject& o);     // activeInHierarchy turned true
  void ObjectDeactivated(SceneObject& o);   // activeInHierarchy turned false
  void TearDown(SceneObject& o);            // OnDisabled, OnDestroyed down the tree
  void TearDown(Component& c);
  void FlushDestroyed();
  void CloseConstruction();
  void RunHooks(int list, void (Component::*hook)());
  void Unregister(Component& c);
  void SleepFrameHook(Component& c);
  void WakeFrameHook(Component& c);
  void Compact(HookList& list, int index);

  Time time_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PreferenceStore> prefs_;
  Random random_;
  HookList hooks_[3];
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> pendingCreate_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<Ref<SceneObject>> flushingObjects_;  // the destroyed being torn down, one round at a time
  std::vector<Ref<Component>> flushingComponents_;
  std::unordered_map<std::type_index, EngineService*> services_;
  std::vector<std::unique_ptr<EngineService>> serviceOrder_;
  uint64_t nextSequence_ = 1;
  uint64_t physicsSteps_ = 0;
  double physicsAccumulator_ = 0;
  int construction_ = 0;
  bool quitting_ = false;
  bool developmentBuild_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace lv
