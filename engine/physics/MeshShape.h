#pragma once
// MeshShape: a triangle-mesh contact shape (road surfaces). The triangles are copied from
// a Mesh when the shape joins the world; a mesh shape is concave, so it suits static
// ground and kinematic bodies, not dynamic ones.

#include "engine/physics/ContactShape.h"
#include "engine/render/Mesh.h"

namespace lv {

class MeshShape : public ContactShape {
 public:
  MeshShape() = default;
  explicit MeshShape(MeshRef mesh) : mesh_(std::move(mesh)) {}

  const MeshRef& GetMesh() const { return mesh_; }
  /// Replaces the triangles (rebuilt at once while in the world).
  void SetMesh(MeshRef mesh);

 protected:
  std::unique_ptr<btCollisionShape> CreateBulletShape() const override;
  bool IsConcave() const override { return true; }

 private:
  MeshRef mesh_;
};

}  // namespace lv
