#pragma once
// MeshData: triangle geometry on the CPU (positions, normals, indices), built by the
// primitive generators and uploaded once per shape by the renderer.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<uint32_t> indices;  ///< three per triangle, counter-clockwise seen from outside

  size_t TriangleCount() const { return indices.size() / 3; }
  /// Adds a vertex and returns its index.
  uint32_t AddVertex(const Vec3& position, const Vec3& normal) {
    positions.push_back(position);
    normals.push_back(normal);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace lv
