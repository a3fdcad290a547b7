#pragma once
// CapsuleShape: a capsule contact shape along one local axis; Height is the full length
// including both caps (a height below twice the radius makes it a sphere).

#include "engine/physics/ContactShape.h"

namespace lv {

class CapsuleShape : public ContactShape {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  explicit CapsuleShape(float radius = 0.5f, float height = 2.0f, Axis axis = Axis::Y)
      : radius_(radius), height_(height), axis_(axis) {}

  float Radius() const { return radius_; }
  float Height() const { return height_; }
  Axis Direction() const { return axis_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(Axis axis);

 protected:
  std::unique_ptr<btCollisionShape> CreateBulletShape(const Vec3& scale) const override;

 private:
  float radius_;
  float height_;
  Axis axis_;
};

}  // namespace lv
