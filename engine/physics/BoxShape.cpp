#include "engine/physics/BoxShape.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"

namespace lv {

void BoxShape::SetSize(const Vec3& size) {
  if (!IsFiniteVector(size)) {
    Log::Error(Describe("BoxShape") + ": the size must be a finite vector; it stays as it was");
    return;
  }
  size_ = size;
  Rebuild();
}

std::unique_ptr<btCollisionShape> BoxShape::CreateBulletShape(const Vec3& scale) const {
  if (!IsFiniteVector(size_)) {
    Log::Error(Describe("BoxShape") + ": the size must be a finite vector");
    return nullptr;
  }
  // A flat box (a zero side) still blocks rays and contacts as a thin plate.
  const Vec3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vec3(kMinimumExtent));
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet keeps the margin inside a box, so keep it smaller than the thinnest side.
  box->setMargin(std::min(box->getMargin(), std::min(half.x, std::min(half.y, half.z))));
  return box;
}

}  // namespace lv
