/*
 * Holds a camera's lens and screen size and derives from them, and from the owner's placement, the
 * matrices, screen points and visibility tests. The setters refuse or clamp values that would
 * break those divisions and tangents, so the projection code does not check again. Enabling and
 * disabling enter and remove the camera in CameraBrain's list, which Main and VisibleToAnyCamera
 * read.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace lv {

void Camera::SetFieldOfView(float degrees) {
  // A NaN would pass through std::clamp unchanged, so it is refused before it.
  if (!std::isfinite(degrees)) {
    Log::Error("Camera on '" + Owner().Name() + "': the field of view must be a number; it stays " +
               std::to_string(fieldOfView_));
    return;
  }
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // The comparisons are negated so that a NaN fails them too; near is finite because it lies below
  // a finite far.
  if (!(nearClip > 0) || !(farClip > nearClip) || !std::isfinite(farClip)) {
    Log::Error("Camera on '" + Owner().Name() + "': clip planes need 0 < near < far, not " +
               std::to_string(nearClip) + " and " + std::to_string(farClip) + "; they stay as they were");
    return;
  }
  near_ = nearClip;
  far_ = farClip;
}

void Camera::SetPixelSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Error("Camera on '" + Owner().Name() + "': the screen size must be positive, not " +
               std::to_string(width) + " x " + std::to_string(height) + "; it stays as it was");
    return;
  }
  width_ = width;
  height_ = height;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const SceneObject& object = Owner();
  // Undoes the placement, leaving x right, y up and z as the depth. With the default lens and
  // screen, a local point (0, 0, 10) lands on (540, 960), the middle, with depth 10.
  const Vec3 local = glm::inverse(object.Rotation()) * (world - object.Position());
  const float depth = local.z;
  // A point in the camera's own plane would divide by zero: nudge it off the plane.
  const float z = std::abs(depth) > 1e-6f ? depth : (depth < 0 ? -1e-6f : 1e-6f);
  const float tanHalf = std::tan(fieldOfView_ * math::Deg2Rad * 0.5f);
  const float ndcX = local.x / (z * tanHalf * Aspect());
  const float ndcY = local.y / (z * tanHalf);
  return {(ndcX + 1.0f) * 0.5f * static_cast<float>(width_), (ndcY + 1.0f) * 0.5f * static_cast<float>(height_),
          depth};
}

Mat4 Camera::ViewMatrix() const {
  const SceneObject& object = Owner();
  // The inverse of the placement: the translation is undone first, then the rotation. The owner's
  // scale plays no part.
  const Mat4 worldToCamera =
      glm::mat4_cast(glm::inverse(object.Rotation())) * glm::translate(Mat4(1), -object.Position());
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * worldToCamera;
}

Mat4 Camera::ProjectionMatrix() const {
  return glm::perspective(fieldOfView_ * math::Deg2Rad, Aspect(), near_, far_);
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
  const Mat4 m = ProjectionMatrix() * ViewMatrix();
  // glm stores columns, so a row is gathered across all four. Clip space keeps -w <= x <= w, and
  // likewise y and z, so row 3 plus or minus another row gives a plane whose normal points inward.
  const auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 planes[6] = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                          row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (const Vec4& plane : planes) {
    const Vec3 normal(plane);
    // The box corner farthest along the plane's normal: if even it is outside, all are.
    const Vec3 corner = worldBounds.center + glm::sign(normal) * worldBounds.extents;
    // Only the sign counts, so the planes need no normalising. False proves the box is out; true
    // means that no single plane shuts it out.
    if (glm::dot(normal, corner) + plane.w < 0) return false;
  }
  return true;
}

Camera* Camera::Main(Engine& engine) {
  const CameraBrain* brain = engine.FindService<CameraBrain>();
  return brain ? brain->MainCamera() : nullptr;
}

bool Camera::VisibleToAnyCamera(Engine& engine, const Bounds& worldBounds) {
  const CameraBrain* brain = engine.FindService<CameraBrain>();
  if (!brain) return false;
  for (const Camera* camera : brain->Cameras()) {
    if (camera->IsVisible(worldBounds)) return true;
  }
  return false;
}

void Camera::OnEnabled() { GetEngine().Service<CameraBrain>().AddCamera(*this); }

void Camera::OnDisabled() {
  if (CameraBrain* brain = GetEngine().FindService<CameraBrain>()) brain->RemoveCamera(*this);
}

}  // namespace lv
