#pragma once
// MathUtil: direction and projection helpers of gameplay and generation code.

#include "engine/core/Math.h"

namespace lv {

class MathUtil {
 public:
  /// Cosine of the angle between the two vectors: the dot product of their unit forms
  /// (0 when either is zero).
  static float GetProjectionValue(const Vec2& lhs, const Vec2& rhs);
  static float GetProjectionValue(const Vec3& lhs, const Vec3& rhs);
  /// The horizontal unit direction (sin a, 0, cos a) for a = angleInDegrees +
  /// localRotationAngle in degrees: 0 points along +z, 90 along +x.
  static Vec3 GetDirectionFromAngle(float angleInDegrees, float localRotationAngle);
};

}  // namespace lv
