#pragma once
// GpuMesh: a MeshData uploaded to GL buffers (positions and normals interleaved), drawn
// as indexed triangles by the mesh pass.

#include "engine/gfx/MeshData.h"

namespace lv {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& data);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  /// Draws `indexCount` indices from `firstIndex` on (the rest of the mesh when negative).
  void Draw(int firstIndex = 0, int indexCount = -1) const;
  int IndexCount() const { return indexCount_; }

 private:
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
  int indexCount_ = 0;
};

}  // namespace lv
