#pragma once
// Scene: an ordered set of root scene objects, loaded and unloaded as a unit.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace lv {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// -1 for scenes reached only by name.
  int BuildIndex() const { return buildIndex_; }
  Engine& GetEngine() const { return engine_; }

  const std::vector<std::unique_ptr<SceneObject>>& RootObjects() const { return roots_; }
  /// A new active root object.
  SceneObject& CreateObject(std::string name = "Object");

  /// The first component of type T in this scene: roots in order, each depth first.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& root : roots_) root->GetComponentsInChildren(out, includeInactive);
  }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Engine;

  SceneObject& Adopt(std::unique_ptr<SceneObject> root, int index = -1);
  std::unique_ptr<SceneObject> Release(SceneObject& root);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace lv
