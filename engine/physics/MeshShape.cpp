#include "engine/physics/MeshShape.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

namespace {

// The triangle storage and the tree built over it; the tree goes first (members are
// destroyed in reverse), since it points into the storage.
struct TriangleTree {
  btTriangleMesh storage{true, false};  // 32-bit indices, 3-component vertices
  std::unique_ptr<btBvhTriangleMeshShape> tree;
};

// A scaled view of shared triangles that keeps them alive.
class ScaledTriangleMesh : public btScaledBvhTriangleMeshShape {
 public:
  ScaledTriangleMesh(std::shared_ptr<btBvhTriangleMeshShape> triangles, const Vec3& scale)
      : btScaledBvhTriangleMeshShape(triangles.get(), ToBullet(scale)), triangles_(std::move(triangles)) {}

 private:
  std::shared_ptr<btBvhTriangleMeshShape> triangles_;
};

}  // namespace

void MeshShape::SetMesh(MeshRef mesh) {
  mesh_ = std::move(mesh);
  Rebuild();
}

bool MeshShape::IsOutlineStale() const {
  return mesh_.get() != trianglesMesh_ || (mesh_ && mesh_->Version() != trianglesVersion_);
}

std::unique_ptr<btCollisionShape> MeshShape::CreateBulletShape(const Vec3& scale) const {
  if (IsOutlineStale() || !triangles_) {
    triangles_.reset();
    trianglesMesh_ = mesh_.get();
    trianglesVersion_ = mesh_ ? mesh_->Version() : 0;
    if (!mesh_) {
      Log::Error(Describe("MeshShape") + ": no mesh is set, so the shape has no outline");
      return nullptr;
    }
    const auto& vertices = mesh_->Vertices();
    const auto& indices = mesh_->Indices();
    // The mesh keeps only whole triangles that index its own vertices.
    if (indices.empty()) {
      Log::Error(Describe("MeshShape") + ": the mesh '" + mesh_->Name() +
                 "' has no triangles (a mesh shape needs custom geometry, not a primitive)");
      return nullptr;
    }
    auto tree = std::make_shared<TriangleTree>();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      tree->storage.addTriangle(ToBullet(vertices[indices[i]]), ToBullet(vertices[indices[i + 1]]),
                                ToBullet(vertices[indices[i + 2]]));
    }
    tree->tree = std::make_unique<btBvhTriangleMeshShape>(&tree->storage, true);
    triangles_ = std::shared_ptr<btBvhTriangleMeshShape>(tree, tree->tree.get());
  }
  return std::make_unique<ScaledTriangleMesh>(triangles_, scale);
}

}  // namespace lv
