#pragma once
// SkinnedMeshRenderer: draws a mesh that follows an animated skeleton (the characters).
// The pose comes from the bones' placements; the bounds are the authored local bounds.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace lv {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(MeshRef mesh, MaterialRef material) : Renderer(std::move(material)), mesh_(std::move(mesh)) {}

  const MeshRef& GetMesh() const { return mesh_; }
  void SetMesh(MeshRef mesh) {
    mesh_ = std::move(mesh);
    BoundsChanged();
  }
  /// The bones in the order the mesh's skin weights refer to them.
  const std::vector<Ref<SceneObject>>& Bones() const { return bones_; }
  void SetBones(std::vector<Ref<SceneObject>> bones) { bones_ = std::move(bones); }
  /// Authored bounds around every pose; the mesh's own bounds when not set.
  void SetLocalBounds(const Bounds& bounds) {
    bounds_ = bounds;
    hasBounds_ = true;
    BoundsChanged();
  }

  Bounds LocalBounds() const override {
    if (hasBounds_) return bounds_;
    return mesh_ ? mesh_->LocalBounds() : Bounds();
  }

 private:
  MeshRef mesh_;
  std::vector<Ref<SceneObject>> bones_;
  Bounds bounds_;
  bool hasBounds_ = false;
};

}  // namespace lv
