#pragma once
// Conversions between the engine's GLM types and Bullet's, and small checks shared by the
// contact shapes; private to the physics library.

#include <LinearMath/btTransform.h>

#include <cmath>

#include "engine/core/Math.h"

namespace lv {

/// The smallest half size or radius an outline gets, so that flat or zero-scaled shapes
/// stay valid for Bullet.
constexpr float kMinimumExtent = 1e-4f;

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

inline bool IsFiniteVector(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace lv
