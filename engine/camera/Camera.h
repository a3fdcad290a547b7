#pragma once
// Camera: a rendering camera. Its view is its scene object's placement (looking along the
// object's +z with +y up); it holds the lens (vertical field of view, clip planes), the
// background colour and the size in pixels of the screen it draws to, and turns world
// points into screen points. The world is y-up with +z forward and +x right (left-handed),
// so ViewMatrix mirrors z into the usual right-handed view space looking down -z.

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace lv {

class Camera : public Component {
 public:
  Camera() = default;

  float FieldOfView() const { return fieldOfView_; }  // = 60, vertical, degrees
  /// Clamped to 1..179 degrees.
  void SetFieldOfView(float degrees);
  float NearClip() const { return near_; }             // = 0.3
  float FarClip() const { return far_; }               // = 1000
  /// Near must be positive and far beyond near; other values are refused.
  void SetClipPlanes(float nearClip, float farClip);
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }

  /// Size of the screen drawn to; whoever knows the screen sets it (default 1080 x 1920).
  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }
  /// Non-positive sizes are refused with a logged error.
  void SetPixelSize(int width, int height);
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  /// Pixels from the lower-left corner of the screen in x and y; the third component is
  /// the depth in world units along the view direction. Points behind the camera are still
  /// projected (through the camera's centre, so they come out mirrored, with negative depth).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Whether any part of a world-space box lies inside the view volume.
  bool IsVisible(const Bounds& worldBounds) const;

  /// World to view space (right-handed, looking down -z), for drawing.
  Mat4 ViewMatrix() const;
  /// View to clip space (OpenGL depth range), for drawing.
  Mat4 ProjectionMatrix() const;

  /// The first enabled camera of `engine` (the one virtual cameras drive), or null.
  static Camera* Main(Engine& engine);
  /// Whether an enabled camera of `engine` sees the box (the "visible to a camera" test).
  static bool VisibleToAnyCamera(Engine& engine, const Bounds& worldBounds);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  int width_ = 1080;
  int height_ = 1920;
};

}  // namespace lv
