#pragma once
// SphereShape: a sphere contact shape; a non-uniform scale takes its largest axis.

#include "engine/physics/ContactShape.h"

namespace lv {

class SphereShape : public ContactShape {
 public:
  explicit SphereShape(float radius = 0.5f) : radius_(radius) {}

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> CreateBulletShape(const Vec3& scale) const override;

 private:
  float radius_;
};

}  // namespace lv
