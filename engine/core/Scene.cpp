/*
 * Owns a scene's root objects: Adopt takes one in and Release hands ownership back, so a root
 * changes scene by one call after the other.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace lv {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) {
  auto object = std::make_unique<SceneObject>(std::move(name));
  object->scene_ = this;
  SceneObject& ref = Adopt(std::move(object));
  return ref;
}

SceneObject& Scene::Adopt(std::unique_ptr<SceneObject> root, int index) {
  SceneObject& ref = *root;
  root->parent_ = nullptr;
  root->SetSceneRecursive(this);
  // The default -1, like an index past the end, appends.
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(std::move(root));
  } else {
    roots_.insert(roots_.begin() + index, std::move(root));
  }
  // This needs scene_ set by now, since a root without a scene counts as inactive.
  ref.RefreshActiveInHierarchy();
  return ref;
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

}  // namespace lv
