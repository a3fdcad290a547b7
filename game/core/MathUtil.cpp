/*
 * Compares directions by normalizing both inputs first, so their lengths do not affect the result,
 * and turns summed angles into horizontal directions.
 */
#include "game/core/MathUtil.h"

#include <cmath>

namespace lv {
namespace {

template <class V>
V UnitOrZero(const V& v) {
  const float length = glm::length(v);
  // Lengths up to 1e-5 count as zero, which avoids dividing by a vanishing length.
  return length > 1e-5f ? v / length : V{0};
}

}  // namespace

float MathUtil::GetProjectionValue(const Vec2& lhs, const Vec2& rhs) { return glm::dot(UnitOrZero(lhs), UnitOrZero(rhs)); }

float MathUtil::GetProjectionValue(const Vec3& lhs, const Vec3& rhs) { return glm::dot(UnitOrZero(lhs), UnitOrZero(rhs)); }

Vec3 MathUtil::GetDirectionFromAngle(float angleInDegrees, float localRotationAngle) {
  const float a = (angleInDegrees + localRotationAngle) * math::Pi / 180;
  return {std::sin(a), 0, std::cos(a)};
}

}  // namespace lv
