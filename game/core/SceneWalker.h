#pragma once
// Listing every scene object of a scene (for tools and debugging overlays).

#include <vector>

#include "engine/core/Scene.h"

namespace lv::SceneExtensions {

/// The scene's roots in order, then for each root the root itself followed by its active
/// descendants, depth first; each root therefore appears twice.
void GetAllSceneObjects(const Scene& scene, std::vector<SceneObject*>& out);
std::vector<SceneObject*> GetAllSceneObjects(const Scene& scene);

}  // namespace lv::SceneExtensions
