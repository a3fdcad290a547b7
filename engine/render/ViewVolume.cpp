#include "engine/render/ViewVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"

namespace lv {

ViewVolume ViewVolume::Of(const Camera& camera, float range) {
  ViewVolume volume;
  const Mat4 m = camera.ProjectionMatrix() * camera.ViewMatrix();
  const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 sides[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                         row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (int i = 0; i < 6; ++i) {
    const float length = glm::length(Vec3(sides[i]));
    volume.planes[i] = length > 0 ? sides[i] / length : sides[i];
  }
  const SceneObject& eye = camera.Owner();
  volume.eye = eye.Position();
  volume.range = std::min(range, camera.FarClip());

  // The view within the range lies inside the view cut off at that depth: a box around the
  // eye and the four far corners holds it.
  const float up = std::tan(camera.FieldOfView() * math::Deg2Rad * 0.5f);
  const float side = up * camera.Aspect();
  const Vec3 forward = eye.Forward(), right = eye.Right(), top = eye.Up();
  Bounds box(volume.eye, Vec3(0));
  for (const float x : {-side, side}) {
    for (const float y : {-up, up}) box.Encapsulate(volume.eye + volume.range * (forward + x * right + y * top));
  }
  volume.box = box;
  return volume;
}

}  // namespace lv
