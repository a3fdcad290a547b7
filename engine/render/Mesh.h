#pragma once
// Mesh: what a mesh renderer draws. Either one of the engine's primitives, which the
// renderer builds itself, or custom triangles (a ribbon such as the veil, a road strip).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace lv {

enum class PrimitiveType {
  Box,       ///< 1 x 1 x 1, centred
  Sphere,    ///< diameter 1
  Capsule,   ///< height 2 along y, diameter 1
  Cylinder,  ///< height 2 along y, diameter 1
  Plane,     ///< 10 x 10 in x and z, facing +y
  Custom,    ///< the mesh's own vertices and indices
};

const char* ToString(PrimitiveType type);

/// A run of consecutive triangles of a custom mesh and the box around them. A long mesh
/// (a road, its kerbs) is cut into parts no longer than Mesh::kPartReach, so that drawing
/// can leave out the parts out of view.
struct MeshPart {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Bounds bounds;  ///< in the mesh's own space
};

class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}

  /// A mesh of one of the engine's primitive shapes (no vertex data; the renderer builds it).
  static std::shared_ptr<Mesh> Primitive(PrimitiveType type);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  PrimitiveType Type() const { return type_; }

  // ---- custom geometry -----------------------------------------------------------------
  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& UVs() const { return uvs_; }
  const std::vector<Color>& Colors() const { return colors_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  /// Replaces the geometry (three indices per triangle) and recomputes the bounds; makes
  /// the mesh a custom one. Normals, UVs and colours are optional (empty or one per vertex).
  void SetGeometry(std::vector<Vec3> vertices, std::vector<uint32_t> indices, std::vector<Vec3> normals = {},
                   std::vector<Vec2> uvs = {}, std::vector<Color> colors = {});
  void Clear();

  /// Bounds in the mesh's own space.
  const Bounds& LocalBounds() const { return bounds_; }
  /// The longest side of a part's box, in the mesh's own units.
  static constexpr float kPartReach = 16;
  /// The triangles in parts, in order (one part when the whole mesh is short enough; none
  /// for a primitive or a mesh without triangles).
  const std::vector<MeshPart>& Parts() const { return parts_; }
  /// Number of geometry changes so far, so the renderer can re-upload only changed meshes.
  uint64_t Version() const { return version_; }
  /// Number of geometry changes of every mesh so far, so that users of many meshes can tell
  /// at a glance whether any of them changed.
  static uint64_t GeometryChanges();

 private:
  void CutIntoParts();

  std::string name_;
  PrimitiveType type_ = PrimitiveType::Custom;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  std::vector<MeshPart> parts_;
  uint64_t version_ = 0;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace lv
