#pragma once
// Bounds: an axis-aligned box in world or local space, given by its centre and half sizes.

#include <algorithm>

#include "engine/core/Math.h"

namespace lv {

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  ///< half the size along each axis, never negative

  Bounds() = default;
  Bounds(const Vec3& center_, const Vec3& size) : center(center_), extents(glm::abs(size) * 0.5f) {}

  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  void SetMinMax(const Vec3& min, const Vec3& max) {
    center = (min + max) * 0.5f;
    extents = glm::abs(max - min) * 0.5f;
  }
  /// Grows the box so that it holds `point`.
  void Encapsulate(const Vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
  void Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
  }
  bool Contains(const Vec3& point) const {
    const Vec3 lo = Min(), hi = Max();
    return point.x >= lo.x && point.y >= lo.y && point.z >= lo.z && point.x <= hi.x && point.y <= hi.y &&
           point.z <= hi.z;
  }
  bool Intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(center - other.center);
    const Vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  /// The axis-aligned box around this box moved by `matrix` (rotation and scale included).
  Bounds Transformed(const Mat4& matrix) const {
    Bounds out;
    out.center = Vec3(matrix * Vec4(center, 1.0f));
    const glm::mat3 m(matrix);
    // Each world half size is the sum of the absolute projections of the local half sizes.
    for (int row = 0; row < 3; ++row) {
      out.extents[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
                         std::abs(m[2][row]) * extents.z;
    }
    return out;
  }

  bool operator==(const Bounds&) const = default;
};

}  // namespace lv
