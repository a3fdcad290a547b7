/*
 * Runs the frame and moves components through their lifecycle by flags kept on each one. Attach
 * leads to Create and RefreshEnabled, at once or when the outermost ConstructionScope closes;
 * RefreshEnabled also fills startQueue_, which the next Tick works through before any per-frame
 * hook. Destroy only marks and queues, and FlushDestroyed tears down and frees near the end of
 * Tick. The hook lists hold raw pointers, so a component's slots must be cleared before it is
 * freed, and slots keep their places until Compact renumbers them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace lv {
namespace {

// The newest engine. Each one keeps its predecessor in previous_ and puts it back when destroyed,
// so nested engines must end in reverse order.
Engine* g_current = nullptr;
// Objects and components that can be destroyed in one frame of play (a pop-up, a cut
// piece, the pick-ups taken) before the destroy lists grow; a level's end makes them grow.
constexpr size_t kDestroyRoom = 64;

// A function-local static is built on first use, so resets can be registered from other static
// initialisers, whatever their order.
std::vector<std::function<void()>>& StaticResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

// The values index hooks_ and Component::hookIndex_, and must match the order of bits in Create.
enum HookListIndex { kFrameList = 0, kPhysicsList = 1, kAfterFrameList = 2 };

}  // namespace

Engine::Engine()
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      prefs_(std::make_unique<PreferenceStore>()) {
  previous_ = g_current;
  // Set before OpenUntitled, so Current() already answers with this engine while the first scene
  // is made.
  g_current = this;
  // Objects made before any scene is loaded land in an untitled scene, as in an editor.
  scenes_->OpenUntitled();
  destroyObjects_.reserve(kDestroyRoom);
  flushingObjects_.reserve(kDestroyRoom);
  destroyComponents_.reserve(kDestroyRoom);
  flushingComponents_.reserve(kDestroyRoom);
}

Engine::~Engine() {
  if (!quitting_) Quit();
  // Needs routines_ and the services still alive: tearing down a component stops its routines and
  // runs hooks that may look up a service.
  scenes_->TearDownAll();
  // Services go in the reverse of their creation, after every component that used them.
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  services_.clear();
  routines_.reset();
  for (auto& reset : StaticResets()) reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "No engine exists. Create an lv::Engine before using scene objects.");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddStaticReset(std::function<void()> reset) { StaticResets().push_back(std::move(reset)); }

void Engine::SetPrefs(std::unique_ptr<PreferenceStore> prefs) {
  // A null store is ignored, which keeps prefs_ valid for Prefs() to dereference.
  if (prefs) prefs_ = std::move(prefs);
}

// ---- frame ---------------------------------------------------------------------------------

void Engine::Tick(float realDeltaTime) {
  if (!(realDeltaTime >= 0)) realDeltaTime = 0;  // negative or NaN: a frame without time
  time_.frameCount_++;
  time_.unscaledDeltaTime_ = realDeltaTime;
  // At a time scale of 0 game time stands still and no physics time builds up, while realTime_
  // goes on.
  time_.deltaTime_ = realDeltaTime * time_.timeScale_;
  time_.realTime_ += realDeltaTime;
  const double frameStart = time_.gameTime_;

  // 1. first frame
  if (!startQueue_.empty()) {
    // Components enabled by these hooks join the queue behind count and wait for the next Tick;
    // the erase below removes just the part walked.
    const size_t count = startQueue_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = startQueue_[i].Get();
      if (!c) continue;
      // Cleared even if the component is now disabled, so that RefreshEnabled can queue it again
      // at its next enabling.
      c->queuedForStart_ = false;
      if (c->activeAndEnabled_ && !c->started_) {
        c->started_ = true;
        c->OnFirstFrame();
      }
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
  }

  // 2. physics steps, in game time
  physicsAccumulator_ += time_.deltaTime_;
  const double step = time_.fixedDeltaTime_;
  // Time short of a full step is carried over: from an empty accumulator, 0.05 s with a step of
  // 0.02 runs two steps and leaves 0.01. The small tolerance keeps rounding from delaying a step
  // that is due.
  while (physicsAccumulator_ >= step - 1e-9) {
    physicsAccumulator_ -= step;
    time_.gameTime_ += step;  // hooks inside the step read the step's own time
    time_.inPhysicsStep_ = true;
    RunHooks(kPhysicsList, &Component::OnPhysicsStep);
    PhysicsSimulate.Raise(static_cast<float>(step));
    time_.inPhysicsStep_ = false;
    ++physicsSteps_;
    routines_->AfterPhysicsStep(physicsSteps_);
  }
  // Replaces the step times with the frame's own: in that example the steps end at frameStart +
  // 0.04, and the later stages read frameStart + 0.05.
  time_.gameTime_ = frameStart + time_.deltaTime_;

  // 3. input
  InputStage.Raise();
  // 4. per-frame hooks
  RunHooks(kFrameList, &Component::OnFrame);
  // 5. routines
  routines_->AfterFrameHooks(time_.frameCount_, time_.gameTime_, time_.realTime_);
  // 6-7. tweens, animation
  TweenStage.Raise();
  AnimationStage.Raise();
  // 8. after-update hooks
  RunHooks(kAfterFrameList, &Component::OnAfterFrame);
  CameraStage.Raise();
  // 9. drawing
  DrawStage.Raise();
  // 10. destruction, then scene loads and unloads
  FlushDestroyed();
  scenes_->ProcessPending();
  // Scene changes may have queued more destruction. Compacting comes last, when no hook walk is
  // using the slot numbers.
  FlushDestroyed();
  for (int i = 0; i < 3; ++i) Compact(hooks_[i], i);
}

void Engine::RunHooks(int list, void (Component::*hook)()) {
  auto& items = hooks_[list].items;
  const size_t count = items.size();
  // Walked by index because a hook may add components and make the vector reallocate. Null slots
  // belong to sleeping or destroyed components, and one that has not had OnFirstFrame is passed
  // over.
  for (size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    if (c && c->activeAndEnabled_ && c->started_) (c->*hook)();
  }
}

// ---- lifecycle -----------------------------------------------------------------------------

Engine::ConstructionScope::ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.construction_; }

Engine::ConstructionScope::~ConstructionScope() {
  if (--engine_.construction_ == 0) engine_.CloseConstruction();
}

void Engine::CloseConstruction() {
  std::vector<Ref<Component>> pending;
  // Taken out first, because a hook below may open a scope of its own, which refills and closes
  // pendingCreate_ while this loop runs.
  pending.swap(pendingCreate_);
  for (auto& ref : pending) {
    Component* c = ref.Get();
    // A component can be queued twice, by Attach and by ObjectActivated, hence the created_ test.
    // One on an inactive object is dropped here and created when the object is activated.
    if (!c || c->created_ || c->destroying_ || !c->owner_->ActiveInHierarchy()) continue;
    Create(*c);
    RefreshEnabled(*c);
  }
}

void Engine::Attach(Component& c) {
  // Numbered on being added, not on creation, so Quit can follow the order of adding even for
  // components that waited.
  c.sequence_ = nextSequence_++;
  if (construction_ > 0) {
    pendingCreate_.emplace_back(c);
    return;
  }
  if (c.owner_->ActiveInHierarchy()) {
    Create(c);
    RefreshEnabled(c);
  }
}

void Engine::Create(Component& c) {
  // The flag and the list slots are set before OnCreate, so that the hook can already call
  // SleepFrameHook or SetEnabled on its own component.
  c.created_ = true;
  const uint8_t bits[3] = {Component::kFrameHook, Component::kPhysicsHook, Component::kAfterFrameHook};
  for (int i = 0; i < 3; ++i) {
    if (c.hooks_ & bits[i]) {
      c.hookIndex_[i] = static_cast<int>(hooks_[i].items.size());
      hooks_[i].items.push_back(&c);
    }
  }
  c.OnCreate();
}

void Engine::RefreshEnabled(Component& c) {
  // Compares the wanted state with the one last announced, so repeated calls send nothing. The
  // flag changes before the hook runs: an OnEnabled that disables its own component gets the
  // matching OnDisabled.
  const bool want = c.created_ && !c.destroyed_ && c.enabled_ && c.owner_->ActiveInHierarchy();
  if (want && !c.activeAndEnabled_) {
    c.activeAndEnabled_ = true;
    if (!c.started_ && !c.queuedForStart_) {
      c.queuedForStart_ = true;
      startQueue_.emplace_back(c);
    }
    c.OnEnabled();
  } else if (!want && c.activeAndEnabled_) {
    c.activeAndEnabled_ = false;
    c.OnDisabled();
  }
}

void Engine::ObjectActivated(SceneObject& o) {
  // Index walk: an OnCreate may add components to its own object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (!c.created_) {
      if (construction_ > 0) {
        pendingCreate_.emplace_back(c);
        continue;
      }
      Create(c);
    }
    if (!o.ActiveInHierarchy()) return;  // a hook deactivated us again
    RefreshEnabled(c);
  }
}

void Engine::ObjectDeactivated(SceneObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Deactivating the object ends its components' routines; disabling a component through
    // SetEnabled does not.
    routines_->StopAll(c);
    RefreshEnabled(c);
  }
}

// ---- destruction ---------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name) {
  Scene* scene = scenes_->ActiveScene();
  if (!scene) scene = &scenes_->OpenUntitled();
  return scene->CreateObject(std::move(name));
}

void Engine::Destroy(SceneObject& object) {
  if (object.destroying_) return;
  object.MarkDestroying();
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::FlushDestroyed() {
  // Destruction hooks may destroy more; go on until nothing is left. The lists worked
  // through are handed back empty with their storage, so a Destroy in play allocates nothing.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<Component>>& components = flushingComponents_;
    // Swapped out so that a Destroy called from a hook appends to the other list, not the one
    // being walked; the outer loop then picks it up.
    components.swap(destroyComponents_);
    for (auto& ref : components) {
      Component* c = ref.Get();
      if (!c) continue;
      // The hooks run while the component is still owned by its object; the erase after this frees
      // it.
      TearDown(*c);
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    components.clear();
    std::vector<Ref<SceneObject>>& objects = flushingObjects_;
    objects.swap(destroyObjects_);
    for (auto& ref : objects) {
      SceneObject* o = ref.Get();
      if (!o) continue;  // went with an ancestor
      TearDown(*o);
      if (SceneObject* parent = o->parent_) {
        std::erase_if(parent->children_, [o](const auto& p) { return p.get() == o; });
      } else if (o->scene_) {
        o->scene_->Release(*o).reset();
      }
    }
    objects.clear();
  }
}

void Engine::TearDown(SceneObject& o) {
  o.destroying_ = true;
  // Children go before the object's own components, and both from last to first. Nothing is freed
  // here.
  for (size_t i = o.children_.size(); i-- > 0;) TearDown(*o.children_[i]);
  for (size_t i = o.components_.size(); i-- > 0;) TearDown(*o.components_[i]);
}

void Engine::TearDown(Component& c) {
  if (c.destroyed_) return;
  c.destroying_ = true;
  routines_->StopAll(c);
  if (c.activeAndEnabled_) {
    c.activeAndEnabled_ = false;
    c.OnDisabled();
  }
  // From here RefreshEnabled can no longer enable the component and WakeFrameHook cannot relist
  // it, even if OnDestroyed asks. A component that never had OnCreate gets no OnDestroyed.
  c.destroyed_ = true;
  Unregister(c);
  if (c.created_) c.OnDestroyed();
}

void Engine::Unregister(Component& c) {
  for (int i = 0; i < 3; ++i) {
    if (c.hookIndex_[i] >= 0) {
      // Emptied, not erased: erasing would shift later entries, spoiling their hookIndex_ and any
      // walk in progress.
      hooks_[i].items[static_cast<size_t>(c.hookIndex_[i])] = nullptr;
      hooks_[i].dirty = true;
      c.hookIndex_[i] = -1;
    }
  }
}

void Engine::SleepFrameHook(Component& c) {
  const int at = c.hookIndex_[kFrameList];
  // Negative when the type has no OnFrame, the component is not created yet, or it already sleeps.
  if (at < 0) return;
  hooks_[kFrameList].items[static_cast<size_t>(at)] = nullptr;
  hooks_[kFrameList].dirty = true;
  c.hookIndex_[kFrameList] = -1;
}

void Engine::WakeFrameHook(Component& c) {
  // Not yet created: Create puts it in the list. Destroyed: it stays out.
  if (!c.FrameHookAsleep()) return;
  // Takes a new slot at the end, never the old one. If B sleeps and wakes in A, B, C, the list
  // becomes A, null, C, B, and Compact makes it A, C, B with C at 1 and B at 2.
  c.hookIndex_[kFrameList] = static_cast<int>(hooks_[kFrameList].items.size());
  hooks_[kFrameList].items.push_back(&c);
}

void Engine::Compact(HookList& list, int index) {
  if (!list.dirty) return;
  size_t out = 0;
  for (size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (!c) continue;
    // The order is kept, but each survivor must learn its new slot, or a later Unregister would
    // clear another component's entry.
    c->hookIndex_[index] = static_cast<int>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.dirty = false;
}

// ---- quitting ------------------------------------------------------------------------------

void Engine::Quit() {
  if (quitting_) return;
  quitting_ = true;
  std::vector<Component*> found;
  // Inactive objects are included; the created_ test below then leaves out components that never
  // ran OnCreate.
  scenes_->ForEachScene([&](const Scene& s) { s.FindObjectsOfType<Component>(found, true); });
  std::sort(found.begin(), found.end(), [](const Component* a, const Component* b) { return a->sequence_ < b->sequence_; });
  // Held as Ref because an OnQuit may cause later components to be freed before their turn.
  std::vector<Ref<Component>> all(found.begin(), found.end());
  for (auto& ref : all) {
    Component* c = ref.Get();
    if (c && c->created_ && !c->destroyed_) c->OnQuit();
  }
}

}  // namespace lv
