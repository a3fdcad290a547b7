#pragma once
// SceneManager: scenes registered by name and build index, additive asynchronous loading
// and unloading, the active scene, and the persist-across-loads area.
//
// A load asked for in frame N reports progress 0.9 during frame N+1 and completes at the
// end of frame N+1: the scene is built, its components created and enabled, progress is 1
// and `Completed` is raised. An unload completes at the end of the frame it was asked in.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace lv {

class Engine;
class SceneManager;

enum class LoadSceneMode { Additive, Single };

class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  /// The scene loaded (null for unloads and failed loads).
  Scene* GetScene() const { return scene_; }
  /// Raised once when the operation completes.
  Event<SceneManager> Completed;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  Scene* scene_ = nullptr;
};
using AsyncOperationRef = std::shared_ptr<AsyncOperation>;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  /// Registers a scene; `buildIndex` -1 registers it by name only.
  void Register(std::string name, int buildIndex, Builder builder);
  bool IsRegistered(const std::string& name) const;
  /// The name registered at a build index, or empty.
  std::string NameOfBuildIndex(int buildIndex) const;
  int BuildIndexOf(const std::string& name) const;
  int RegisteredCount() const { return static_cast<int>(definitions_.size()); }

  /// Asynchronous load; an unknown name logs an error and gives an operation that completes
  /// (without a scene) at the end of the frame.
  AsyncOperationRef LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
  AsyncOperationRef LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
  /// Immediate load, for tests and tools.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
  AsyncOperationRef UnloadSceneAsync(const std::string& name);
  AsyncOperationRef UnloadSceneAsync(int buildIndex);
  AsyncOperationRef UnloadSceneAsync(Scene& scene);

  /// Loaded scenes (the persist area excluded), in load order.
  int SceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* ActiveScene() const { return active_; }
  bool SetActiveScene(Scene* scene);

  /// The name of the area whose objects survive every load and unload.
  static constexpr const char* kPersistentSceneName = "Persistent";
  /// The area whose objects survive every load and unload.
  Scene& PersistentScene() { return *persistent_; }
  /// Detaches `object` to the root (keeping its world placement) and moves it to the
  /// persist area.
  void Persist(SceneObject& object);

  /// Every loaded scene and then the persist area, in that order.
  template <class F>
  void ForEachScene(F&& f) const {
    for (const auto& s : loaded_) f(*s);
    f(*persistent_);
  }

 private:
  friend class Engine;

  struct Definition {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  struct Pending {
    AsyncOperationRef op;
    std::string name;  // load: scene to build
    Scene* unload = nullptr;
    LoadSceneMode mode = LoadSceneMode::Additive;
    int stage = 0;
  };

  /// A new empty untitled scene, made active, for objects made while no scene is active.
  Scene& OpenUntitled();
  const Definition* Find(const std::string& name) const;
  Scene* Build(const Definition& registered);
  void UnloadNow(Scene& scene);
  /// Finishes the loads and unloads that are due; run at the end of the frame.
  void ProcessPending();
  void TearDownAll();

  Engine& engine_;
  std::vector<Definition> definitions_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<Pending> finishing_;  // taken out of pending_ by the frame's ProcessPending
};

}  // namespace lv
