#pragma once
// BoxShape: a box contact shape of a given full size, centred on Center().

#include "engine/physics/ContactShape.h"

namespace lv {

class BoxShape : public ContactShape {
 public:
  explicit BoxShape(const Vec3& size = Vec3(1)) : size_(size) {}

  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> CreateBulletShape(const Vec3& scale) const override;

 private:
  Vec3 size_;
};

}  // namespace lv
