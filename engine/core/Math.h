#pragma once
// Vector, quaternion and colour types of the engine, and the placement conventions:
// y up, +z forward, Euler angles in degrees applied about z, then x, then y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lv {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Four floats 0..1, sRGB-encoded channels.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }

  /// Component-wise blend, t unclamped.
  static Color LerpUnclamped(const Color& a, const Color& b, float t);
  /// Component-wise blend, t clamped to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t);

  bool operator==(const Color&) const = default;
};

namespace math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Right{1, 0, 0};

/// Rotation from Euler angles in degrees (about z, then x, then y).
Quat FromEuler(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of FromEuler.
Vec3 ToEuler(const Quat& q);
/// Rotation that turns +z onto `forward` with `up` kept as close to up as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
/// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, const Vec3& axis);

float Clamp01(float v);
float Lerp(float a, float b, float t);          ///< t clamped to 0..1
float InverseLerp(float a, float b, float v);   ///< 0 when a == b
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
bool Approximately(float a, float b);

}  // namespace math
}  // namespace lv
