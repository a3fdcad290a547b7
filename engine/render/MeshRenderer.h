#pragma once
// MeshRenderer: draws one mesh (a primitive or custom triangles) with its materials.

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace lv {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshRef mesh, MaterialRef material) : Renderer(std::move(material)), mesh_(std::move(mesh)) {}

  const MeshRef& GetMesh() const { return mesh_; }
  void SetMesh(MeshRef mesh) {
    mesh_ = std::move(mesh);
    BoundsChanged();
  }

  Bounds LocalBounds() const override { return mesh_ ? mesh_->LocalBounds() : Bounds(); }

 private:
  MeshRef mesh_;
};

}  // namespace lv
