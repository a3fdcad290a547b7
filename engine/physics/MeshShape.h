#pragma once
// MeshShape: a triangle-mesh contact shape (road surfaces). The triangles are copied from
// a Mesh when the shape joins the world (and again when the mesh's geometry changes); a
// scale change reuses the triangles. A mesh shape is concave, so it suits static ground
// and kinematic bodies: on a dynamic body it follows the body but never drives it.

#include <cstdint>

#include "engine/physics/ContactShape.h"
#include "engine/render/Mesh.h"

class btBvhTriangleMeshShape;

namespace lv {

class MeshShape : public ContactShape {
 public:
  MeshShape() = default;
  explicit MeshShape(MeshRef mesh) : mesh_(std::move(mesh)) {}

  const MeshRef& GetMesh() const { return mesh_; }
  /// Replaces the triangles (rebuilt at once while in the world).
  void SetMesh(MeshRef mesh);

 protected:
  std::unique_ptr<btCollisionShape> CreateBulletShape(const Vec3& scale) const override;
  bool IsConcave() const override { return true; }
  bool IsOutlineStale() const override;

 private:
  MeshRef mesh_;
  // The unscaled triangles, shared by every scaled outline built from them.
  mutable std::shared_ptr<btBvhTriangleMeshShape> triangles_;
  mutable const Mesh* trianglesMesh_ = nullptr;
  mutable uint64_t trianglesVersion_ = 0;
};

}  // namespace lv
