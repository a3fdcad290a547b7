#include "engine/physics/SphereShape.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

void SphereShape::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    Log::Error(Describe("SphereShape") + ": the radius must be zero or more; it stays " +
               std::to_string(radius_));
    return;
  }
  radius_ = radius;
  Rebuild();
}

std::unique_ptr<btCollisionShape> SphereShape::CreateBulletShape(const Vec3& scale) const {
  if (!std::isfinite(radius_) || radius_ < 0) {
    Log::Error(Describe("SphereShape") + ": the radius must be zero or more, not " + std::to_string(radius_));
    return nullptr;
  }
  const float largest = std::max(scale.x, std::max(scale.y, scale.z));
  return std::make_unique<btSphereShape>(std::max(radius_ * largest, kMinimumExtent));
}

}  // namespace lv
