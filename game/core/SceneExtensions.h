#pragma once
// Searches over one scene (as opposed to the engine's search over every loaded scene).

#include "engine/core/Scene.h"

namespace lv::SceneExtensions {

/// The first component of type T on an active object of `scene`: roots in the scene's
/// order, each root before its descendants, depth first; null when there is none.
template <class T>
T* FindObjectOfType(const Scene& scene) {
  return scene.FindObjectOfType<T>(false);
}

}  // namespace lv::SceneExtensions
