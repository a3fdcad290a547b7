/*
 * Sweeps a pair of edge vertices along a spline at equal steps of arc length and ties each pair to
 * the one before with two triangles. Everything is worked out in world space and moved into the
 * target object's space as it is stored.
 */
#include "engine/spline/SplineRibbon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace lv {

void SplineRibbon::Build(const Spline& spline, const Options& options, Mesh& mesh, const SceneObject* space) {
  const float length = spline.Length();
  // The negated comparisons also turn away NaN.
  if (length <= 0 || !(options.width > 0) || !(options.step > 0)) {
    mesh.Clear();
    return;
  }
  // Rounding up keeps the spacing within step: length 10.2 at step 0.5 gives 21 intervals and 22
  // sections, about 0.486 apart.
  const int sections = std::max(2, static_cast<int>(std::ceil(length / options.step)) + 1);
  const Mat4 toSpace = space ? space->WorldToLocal() : Mat4{1};
  // The 3x3 part leaves out translation, which must not affect directions.
  const glm::mat3 turn = glm::mat3(toSpace);
  const float half = options.width * 0.5f;
  const float uvLength = options.uvLength > 0 ? options.uvLength : 1.0f;

  std::vector<Vec3> vertices, normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  vertices.reserve(static_cast<size_t>(sections) * 2);
  normals.reserve(vertices.capacity());
  uvs.reserve(vertices.capacity());
  indices.reserve(static_cast<size_t>(sections - 1) * 6);
  // Used as it is only if the very first tangent already runs along `up`.
  Vec3 right{1, 0, 0};
  for (int i = 0; i < sections; ++i) {
    const float relative = static_cast<float>(i) / static_cast<float>(sections - 1);
    const Vec3 centre = spline.PositionAt(relative);
    const Vec3 tangent = spline.TangentAt(relative);
    // With up +y and tangent +z this is +x, and the normal below comes out as +y.
    const Vec3 side = glm::cross(options.up, tangent);
    // Where the road runs along `up` there is no level side: keep the previous one.
    if (glm::length(side) > 1e-5f) right = glm::normalize(side);
    const Vec3 normal = glm::normalize(glm::cross(tangent, right));
    const float v = relative * length / uvLength;
    for (const auto& [offset, u] : {std::pair{-half, 0.0f}, std::pair{half, 1.0f}}) {
      vertices.emplace_back(toSpace * Vec4(centre + right * offset, 1));
      normals.push_back(glm::normalize(turn * normal));
      uvs.emplace_back(u, v);
    }
    if (i > 0) {
      // Left0 Left1 Right0 and Right0 Left1 Right1: counter-clockwise seen from above.
      const uint32_t l0 = static_cast<uint32_t>(2 * (i - 1)), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
      indices.insert(indices.end(), {l0, l1, r0, r0, l1, r1});
    }
  }
  mesh.SetGeometry(std::move(vertices), std::move(indices), std::move(normals), std::move(uvs));
}

// A spline without length still yields a mesh, though an empty one, not null.
MeshRef SplineRibbon::Build(const Spline& spline, const Options& options, const SceneObject* space) {
  auto mesh = std::make_shared<Mesh>("Road");
  Build(spline, options, *mesh, space);
  return mesh;
}

}  // namespace lv
