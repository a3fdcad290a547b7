/*
 * Turns a radius, a full height and an axis into the matching Bullet capsule at the object's
 * scale. The length setters store a value only after checking it, then ask the base class to
 * rebuild; CreateBulletShape does the sizing.
 */
#include "engine/physics/CapsuleShape.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

void CapsuleShape::SetRadius(float radius) {
  if (!AcceptLength(radius, "CapsuleShape", "radius", Stays(radius_))) return;
  radius_ = radius;
  Rebuild();
}

void CapsuleShape::SetHeight(float height) {
  if (!AcceptLength(height, "CapsuleShape", "height", Stays(height_))) return;
  height_ = height;
  Rebuild();
}

void CapsuleShape::SetDirection(Axis axis) {
  axis_ = axis;
  Rebuild();
}

std::unique_ptr<btCollisionShape> CapsuleShape::CreateBulletShape(const Vec3& scale) const {
  const std::string none = "the shape has no outline";
  // Checked here as well because the constructor stores its arguments unchecked.
  if (!AcceptLength(radius_, "CapsuleShape", "radius", none) ||
      !AcceptLength(height_, "CapsuleShape", "height", none)) {
    return nullptr;
  }
  const int along = static_cast<int>(axis_);
  // The radius follows the larger of the two cross axes, the length the axis itself.
  const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float radius = std::max(radius_ * across, kMinimumExtent);
  const float height = height_ * scale[along];
  // Bullet wants the length without the caps: radius 0.5 and height 2 at scale 1 give 2 - 1 = 1,
  // while height 0.6 is held at 0, a sphere.
  const float straight = std::max(height - 2.0f * radius, 0.0f);  // between the two caps
  switch (axis_) {
    case Axis::X: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case Axis::Y: return std::make_unique<btCapsuleShape>(radius, straight);
    case Axis::Z: return std::make_unique<btCapsuleShapeZ>(radius, straight);
  }
  return nullptr;
}

}  // namespace lv
