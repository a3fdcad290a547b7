/*
 * Flattens a scene into non-owning pointers, using an explicit stack instead of recursion.
 */
#include "game/core/SceneWalker.h"

namespace lv::SceneExtensions {

void GetAllSceneObjects(const Scene& scene, std::vector<SceneObject*>& out) {
  out.clear();
  for (const auto& root : scene.RootObjects()) out.push_back(root.get());
  std::vector<SceneObject*> stack;
  for (const auto& root : scene.RootObjects()) {
    out.push_back(root.get());
    // Children are pushed in reverse so that the first child is popped, and therefore listed,
    // first.
    for (auto it = root->Children().rbegin(); it != root->Children().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      // Skipping here also leaves out the object's whole subtree, because its children are never
      // pushed.
      if (!o->ActiveInHierarchy()) continue;
      out.push_back(o);
      for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(it->get());
    }
  }
}

std::vector<SceneObject*> GetAllSceneObjects(const Scene& scene) {
  std::vector<SceneObject*> out;
  GetAllSceneObjects(scene, out);
  return out;
}

}  // namespace lv::SceneExtensions
