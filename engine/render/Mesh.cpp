/*
 * Builds primitive meshes as just a type and a box, and custom meshes from vertex and index
 * arrays. SetGeometry filters the triangles, measures the box and then cuts the parts, in that
 * order, because CutIntoParts reads the box and indexes the vertices unchecked. Each change raises
 * the mesh's own version and a counter shared by all meshes.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace lv {

namespace {
std::atomic<uint64_t> g_geometryChanges{0};
}  // namespace

const char* ToString(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Custom: return "Custom";
  }
  return "Custom";
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
  auto mesh = std::make_shared<Mesh>(ToString(type));
  mesh->type_ = type;
  switch (type) {
    case PrimitiveType::Box:
    case PrimitiveType::Sphere: mesh->bounds_ = Bounds(Vec3(0), Vec3(1)); break;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: mesh->bounds_ = Bounds(Vec3(0), Vec3(1, 2, 1)); break;
    case PrimitiveType::Plane: mesh->bounds_ = Bounds(Vec3(0), Vec3(10, 0, 10)); break;
    case PrimitiveType::Custom: break;
  }
  return mesh;
}

void Mesh::SetGeometry(std::vector<Vec3> vertices, std::vector<uint32_t> indices, std::vector<Vec3> normals,
                       std::vector<Vec2> uvs, std::vector<Color> colors) {
  type_ = PrimitiveType::Custom;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  normals_ = std::move(normals);
  uvs_ = std::move(uvs);
  colors_ = std::move(colors);
  // Indices that point past the vertices would make the renderer read out of bounds: drop
  // the incomplete tail and any triangle that refers outside.
  std::vector<uint32_t> valid;
  valid.reserve(indices_.size());
  // With 4 vertices, the indices 0 1 2 0 2 9 3 keep only 0 1 2: 9 is out of range and the last 3
  // starts no full triangle.
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    if (indices_[i] < vertices_.size() && indices_[i + 1] < vertices_.size() && indices_[i + 2] < vertices_.size()) {
      valid.insert(valid.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
    }
  }
  indices_ = std::move(valid);
  // An optional array is kept only with one entry per vertex; otherwise it is dropped whole.
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uvs_.size() != vertices_.size()) uvs_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  bounds_ = Bounds();
  if (!vertices_.empty()) {
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
  }
  CutIntoParts();
  ++version_;
  // Relaxed order keeps the count itself exact but does not publish the mesh's data to other
  // threads.
  g_geometryChanges.fetch_add(1, std::memory_order_relaxed);
}

void Mesh::CutIntoParts() {
  parts_.clear();
  if (indices_.empty()) return;
  const Vec3 size = bounds_.Size();
  if (std::max({size.x, size.y, size.z}) <= kPartReach) {
    parts_.push_back({0, static_cast<uint32_t>(indices_.size()), bounds_});
    return;
  }
  // Triangles laid down along a path (a ribbon) stay together; a triangle that would
  // stretch the part's box past the reach starts the next part.
  MeshPart part;
  Vec3 lo{0}, hi{0};
  for (uint32_t i = 0; i + 2 < indices_.size(); i += 3) {
    Vec3 tlo = vertices_[indices_[i]], thi = tlo;
    for (uint32_t k = 1; k < 3; ++k) {
      tlo = glm::min(tlo, vertices_[indices_[i + k]]);
      thi = glm::max(thi, vertices_[indices_[i + k]]);
    }
    if (part.indexCount > 0) {
      // If the part spans x from 0 to 15 and this triangle reaches 17, the grown side of 17
      // exceeds 16, so the part closes at 15 and the next begins with this triangle.
      const Vec3 grown = glm::max(hi, thi) - glm::min(lo, tlo);
      if (std::max({grown.x, grown.y, grown.z}) > kPartReach) {
        part.bounds.SetMinMax(lo, hi);
        parts_.push_back(part);
        part = MeshPart{i, 0, Bounds()};
      }
    }
    // True for the first triangle and right after a split: the box restarts from this triangle
    // alone. A triangle longer than the reach is therefore still accepted, as the start of a part.
    if (part.indexCount == 0) {
      lo = tlo;
      hi = thi;
    }
    lo = glm::min(lo, tlo);
    hi = glm::max(hi, thi);
    part.indexCount += 3;
  }
  // The loop stores a part only when it splits, so the last one, which holds at least one
  // triangle, is stored here.
  part.bounds.SetMinMax(lo, hi);
  parts_.push_back(part);
}

uint64_t Mesh::GeometryChanges() { return g_geometryChanges.load(std::memory_order_relaxed); }

// Also turns a primitive into an empty custom mesh and counts as a geometry change.
void Mesh::Clear() { SetGeometry({}, {}); }

}  // namespace lv
