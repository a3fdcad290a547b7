/*
 * Hands out the GPU copy of a mesh, making it on first request. Built-in shapes sit in an array by
 * type and stay as long as the cache; custom meshes are keyed by address and checked against their
 * source and version at each lookup. A returned pointer to a custom copy must not be kept across a
 * geometry change followed by Get, or across a Sweep after the mesh is freed.
 */
#include "engine/gfx/MeshCache.h"

#include <iterator>

#include "engine/gfx/Primitives.h"

namespace lv {

namespace {
MeshData BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return primitives::Box();
    case PrimitiveType::Sphere: return primitives::Sphere();
    case PrimitiveType::Capsule: return primitives::Capsule();
    case PrimitiveType::Cylinder: return primitives::Cylinder();
    case PrimitiveType::Plane: return primitives::Plane();
    case PrimitiveType::Custom: break;
  }
  return {};
}
}  // namespace

MeshData MeshCache::ToMeshData(const Mesh& mesh) {
  // Mesh::SetGeometry already keeps only whole triangles with indices inside the vertices.
  const auto& vertices = mesh.Vertices();
  MeshData out;
  out.positions = vertices;
  out.indices = mesh.Indices();
  if (mesh.Normals().size() == vertices.size()) {
    out.normals = mesh.Normals();
    return out;
  }
  // Area-weighted face normals summed at each corner give smooth shading on curved strips.
  out.normals.assign(vertices.size(), Vec3{0});
  for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
    const uint32_t a = out.indices[t], b = out.indices[t + 1], c = out.indices[t + 2];
    // Left unnormalised on purpose: its length is twice the triangle's area, which is what does
    // the weighting.
    const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    out.normals[a] += n;
    out.normals[b] += n;
    out.normals[c] += n;
  }
  // A vertex used by no triangle, or whose face normals cancel out, has no direction to normalise
  // and gets straight up.
  for (Vec3& n : out.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3{0, 1, 0};
  return out;
}

const GpuMesh* MeshCache::Get(const MeshRef& mesh) {
  if (!mesh) return nullptr;
  if (mesh->Type() != PrimitiveType::Custom) {
    auto& slot = primitives_[static_cast<int>(mesh->Type())];
    if (!slot) slot = std::make_unique<GpuMesh>(BuildPrimitive(mesh->Type()));
    return slot.get();
  }
  Entry& entry = custom_[mesh.get()];
  // A new entry has an empty source and a reused address an expired one, so neither can match and
  // both go on to a fresh upload.
  if (entry.source.lock() == mesh && entry.version == mesh->Version()) {
    return entry.gpu.get();
  }
  entry.source = mesh;
  entry.version = mesh->Version();
  entry.gpu.reset();
  // The entry already holds this version, so later calls for the same empty geometry return its
  // null `gpu` from the check above.
  if (mesh->Indices().empty()) return nullptr;
  entry.gpu = std::make_unique<GpuMesh>(ToMeshData(*mesh));
  ++uploads_;
  return entry.gpu.get();
}

void MeshCache::Sweep() {
  for (auto it = custom_.begin(); it != custom_.end();) {
    it = it->second.source.expired() ? custom_.erase(it) : std::next(it);
  }
}

}  // namespace lv
