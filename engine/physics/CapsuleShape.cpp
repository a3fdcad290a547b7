#include "engine/physics/CapsuleShape.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

void CapsuleShape::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    Log::Error(Describe("CapsuleShape") + ": the radius must be zero or more; it stays " +
               std::to_string(radius_));
    return;
  }
  radius_ = radius;
  Rebuild();
}

void CapsuleShape::SetHeight(float height) {
  if (!std::isfinite(height) || height < 0) {
    Log::Error(Describe("CapsuleShape") + ": the height must be zero or more; it stays " +
               std::to_string(height_));
    return;
  }
  height_ = height;
  Rebuild();
}

void CapsuleShape::SetDirection(Axis axis) {
  axis_ = axis;
  Rebuild();
}

std::unique_ptr<btCollisionShape> CapsuleShape::CreateBulletShape(const Vec3& scale) const {
  if (!std::isfinite(radius_) || radius_ < 0 || !std::isfinite(height_) || height_ < 0) {
    Log::Error(Describe("CapsuleShape") + ": radius and height must be zero or more");
    return nullptr;
  }
  const int along = static_cast<int>(axis_);
  // The radius follows the larger of the two cross axes, the length the axis itself.
  const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float radius = std::max(radius_ * across, kMinimumExtent);
  const float height = height_ * scale[along];
  const float straight = std::max(height - 2.0f * radius, 0.0f);  // between the two caps
  switch (axis_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Y: return std::make_unique<btCapsuleShape>(radius, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  return nullptr;
}

}  // namespace lv
