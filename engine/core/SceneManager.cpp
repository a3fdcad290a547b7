/*
 * Keeps named recipes for scenes, builds and tears down the scenes made from them, and holds a
 * separate area for objects that outlive them. Asynchronous requests only join pending_;
 * ProcessPending later moves the due ones to finishing_, carries them out through the same Build
 * and UnloadNow as the immediate path, and raises Completed. active_ is a bare pointer to a scene
 * owned by loaded_, so UnloadNow has to move it on before that scene dies.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace lv {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, kPersistentSceneName, -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  auto it = std::find_if(definitions_.begin(), definitions_.end(), [&](const Definition& d) { return d.name == name; });
  // A known name is replaced in place, keeping its position. Scenes already built from the old
  // definition stay as they are.
  if (it != definitions_.end()) {
    *it = Definition{std::move(name), buildIndex, std::move(builder)};
    return;
  }
  definitions_.push_back(Definition{std::move(name), buildIndex, std::move(builder)});
}

const SceneManager::Definition* SceneManager::Find(const std::string& name) const {
  for (const Definition& d : definitions_) {
    if (d.name == name) return &d;
  }
  return nullptr;
}

bool SceneManager::IsRegistered(const std::string& name) const { return Find(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) const {
  for (const Definition& d : definitions_) {
    // The sign test keeps -1 from matching scenes registered by name only. If two definitions
    // share an index, the earlier one wins.
    if (d.buildIndex == buildIndex && buildIndex >= 0) return d.name;
  }
  return {};
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  const Definition* d = Find(name);
  return d ? d->buildIndex : -1;
}

AsyncOperationRef SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  // An unknown name is queued all the same, so the caller gets an operation that completes.
  // ProcessPending looks the name up again, so a scene registered in the meantime is still built.
  if (!Find(name)) {
    Log::Error("scene '" + name + "' is not registered; nothing loaded");
  }
  pending_.push_back(Pending{op, name, nullptr, mode, 0});
  return op;
}

AsyncOperationRef SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const std::string name = NameOfBuildIndex(buildIndex);
  if (name.empty()) {
    Log::Error("no scene is registered at build index " + std::to_string(buildIndex));
    auto op = std::make_shared<AsyncOperation>();
    // With no name and no scene to unload, the entry has nothing to do and the next ProcessPending
    // just completes it.
    pending_.push_back(Pending{op, "", nullptr, mode, 0});
    return op;
  }
  return LoadSceneAsync(name, mode);
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  const Definition* def = Find(name);
  // Checked before the unloading below, so an unknown name leaves the loaded scenes alone even in
  // Single mode.
  if (!def) {
    Log::Error("scene '" + name + "' is not registered; nothing loaded");
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    while (!loaded_.empty()) UnloadNow(*loaded_.back());
  }
  return Build(*def);
}

AsyncOperationRef SceneManager::UnloadSceneAsync(Scene& scene) {
  auto op = std::make_shared<AsyncOperation>();
  // The queue holds a bare pointer. If the scene goes first by another way, UnloadNow nulls it
  // here and the operation still completes.
  pending_.push_back(Pending{op, "", &scene, LoadSceneMode::Additive, 0});
  return op;
}

AsyncOperationRef SceneManager::UnloadSceneAsync(const std::string& name) {
  if (Scene* s = GetSceneByName(name)) return UnloadSceneAsync(*s);
  Log::Warning("scene '" + name + "' is not loaded; nothing to unload");
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back(Pending{op, "", nullptr, LoadSceneMode::Additive, 0});
  return op;
}

AsyncOperationRef SceneManager::UnloadSceneAsync(int buildIndex) {
  if (Scene* s = GetSceneByBuildIndex(buildIndex)) return UnloadSceneAsync(*s);
  return UnloadSceneAsync(NameOfBuildIndex(buildIndex));
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return loaded_[static_cast<size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : loaded_) {
    if (s->Name() == name) return s.get();
  }
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (const auto& s : loaded_) {
    if (s->BuildIndex() == buildIndex && buildIndex >= 0) return s.get();
  }
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene) return false;
  // Compares addresses only, without reading through `scene`. The persist area is not in loaded_
  // and so is refused.
  const bool loaded = std::any_of(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == scene; });
  if (!loaded) return false;
  active_ = scene;
  return true;
}

void SceneManager::Persist(SceneObject& object) {
  // Release finds only roots, so a child has to become a root of its own scene first.
  if (object.Parent()) object.SetParent(nullptr, true);
  Scene* from = object.GetScene();
  if (from == persistent_.get()) return;
  auto owned = from->Release(object);
  // Ownership passes straight from one scene to the other without TearDown, and Adopt points the
  // whole subtree at the persist area.
  if (owned) persistent_->Adopt(std::move(owned));
}

Scene& SceneManager::OpenUntitled() {
  loaded_.push_back(std::make_unique<Scene>(engine_, "Untitled", -1));
  active_ = loaded_.back().get();
  return *active_;
}

Scene* SceneManager::Build(const Definition& registered) {
  // A copy: the builder may register more scenes, which moves the registered ones.
  const Definition def = registered;
  loaded_.push_back(std::make_unique<Scene>(engine_, def.name, def.buildIndex));
  Scene* scene = loaded_.back().get();
  // The first scene loaded stays active: `previous` below is then this same scene.
  if (!active_) active_ = scene;
  {
    // New objects of the builder land in this scene: make it active while it builds.
    Scene* previous = active_;
    active_ = scene;
    // Holds back the hooks of components added by the builder. The scope closes at the end of the
    // block, after active_ has been put back.
    Engine::ConstructionScope scope(engine_);
    if (def.builder) def.builder(*scene);
    active_ = previous;
  }
  return scene;
}

void SceneManager::UnloadNow(Scene& scene) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == loaded_.end()) return;  // already gone (or the persist area, which never unloads)
  // Index walk: teardown hooks may create or destroy other roots.
  while (!scene.roots_.empty()) {
    SceneObject& root = *scene.roots_.back();
    engine_.TearDown(root);
    // Release searches by address, so it finds this root even if a teardown hook has added others
    // behind it.
    scene.Release(root).reset();
  }
  // Every request still naming the scene, queued or being finished (or made by a teardown
  // hook just now), forgets it: the scene dies below.
  for (auto* list : {&pending_, &finishing_}) {
    for (Pending& p : *list) {
      if (p.unload == &scene) p.unload = nullptr;
    }
  }
  // Looked up again because teardown hooks may have loaded or unloaded scenes, which invalidates
  // the first iterator.
  it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s.get() == &scene; });
  std::unique_ptr<Scene> owned = std::move(*it);
  loaded_.erase(it);
  // The oldest loaded scene takes over: with A, B and C loaded and B active, unloading B makes A
  // active. `owned` destroys the scene only on return, after this.
  if (active_ == &scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

// A load needs two calls: asked for in frame N, it goes to stage 1 in that frame's call and is
// built in the next frame's call. Unloads and empty requests finish in the first call. Due entries
// keep the order in which they were asked for.
void SceneManager::ProcessPending() {
  // Take the due work out first: completion handlers may ask for more loads. What is being
  // finished stays a member, so that an unload on the way clears it too.
  finishing_.clear();
  for (auto it = pending_.begin(); it != pending_.end();) {
    const bool isLoad = !it->name.empty();
    if (isLoad && it->stage == 0) {
      it->stage = 1;
      it->op->progress_ = 0.9f;
      ++it;
      continue;
    }
    finishing_.push_back(std::move(*it));
    it = pending_.erase(it);
  }
  // Handlers add to pending_ only, and an unload on the way only clears entries here.
  for (Pending& p : finishing_) {
    if (!p.name.empty()) {
      if (const Definition* def = Find(p.name)) {
        if (p.mode == LoadSceneMode::Single) {
          while (!loaded_.empty()) UnloadNow(*loaded_.back());
        }
        p.op->scene_ = Build(*def);
      }
    } else if (p.unload) {
      UnloadNow(*p.unload);
    }
    // The state is final before Completed is raised, so a handler sees IsDone() true and the scene
    // in place.
    p.op->progress_ = 1;
    p.op->done_ = true;
    p.op->Completed.Raise();
  }
  finishing_.clear();
}

// Loaded scenes go first, so persistent objects are still there while the others are torn down.
// UnloadNow ignores the persist area, hence its own loop, which empties the area but keeps the
// Scene itself.
void SceneManager::TearDownAll() {
  while (!loaded_.empty()) UnloadNow(*loaded_.back());
  while (!persistent_->roots_.empty()) {
    SceneObject& root = *persistent_->roots_.back();
    engine_.TearDown(root);
    persistent_->Release(root).reset();
  }
}

}  // namespace lv
