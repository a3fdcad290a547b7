#pragma once
// MeshCache: the GPU copies of the engine's meshes. Each primitive shape is built once;
// a custom mesh is uploaded on first use and again whenever its geometry changes, and
// dropped once its owner let it go. A mesh out of view, however long, keeps its copy: a
// road seen again (a level's meshes are few and go with it) is not uploaded again mid-play.

#include <memory>
#include <unordered_map>

#include "engine/gfx/GpuMesh.h"
#include "engine/render/Mesh.h"

namespace lv {

class MeshCache {
 public:
  /// The GPU mesh of `mesh` (needs a current GL context); null for a mesh with nothing to draw.
  const GpuMesh* Get(const MeshRef& mesh);
  /// Once a frame: forgets custom meshes that are gone.
  void Sweep();
  size_t CustomCount() const { return custom_.size(); }
  /// Custom meshes sent to the GPU so far, counting each new geometry of one.
  size_t Uploads() const { return uploads_; }

  /// The triangles of a custom mesh, with normals made from its faces where it has none.
  static MeshData ToMeshData(const Mesh& mesh);

 private:
  struct Entry {
    std::weak_ptr<Mesh> source;  // tells a freed mesh from a new one at the same address
    uint64_t version = 0;
    std::unique_ptr<GpuMesh> gpu;
  };

  std::unique_ptr<GpuMesh> primitives_[static_cast<int>(PrimitiveType::Custom)];
  std::unordered_map<const Mesh*, Entry> custom_;
  size_t uploads_ = 0;
};

}  // namespace lv
