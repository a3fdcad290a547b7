/*
 * Turns a checked radius and a scale into a Bullet sphere, rebuilding after each accepted radius
 * change.
 */
#include "engine/physics/SphereShape.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

void SphereShape::SetRadius(float radius) {
  if (!AcceptLength(radius, "SphereShape", "radius", Stays(radius_))) return;
  radius_ = radius;
  Rebuild();
}

std::unique_ptr<btCollisionShape> SphereShape::CreateBulletShape(const Vec3& scale) const {
  // The constructor stores its radius unchecked, so it is tested here too.
  if (!AcceptLength(radius_, "SphereShape", "radius", "the shape has no outline")) return nullptr;
  const float largest = std::max(scale.x, std::max(scale.y, scale.z));
  // Radius 0.5 at scale (1, 3, 2) gives 1.5.
  return std::make_unique<btSphereShape>(std::max(radius_ * largest, kMinimumExtent));
}

}  // namespace lv
