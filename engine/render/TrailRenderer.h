#pragma once
// TrailRenderer: a ribbon left behind by a moving object (the veil's sparkle, a ramp
// streak). It records the object's world positions as it moves and forgets each one
// `time` seconds later; the drawing layer builds the ribbon from those points, coloured
// along its length by `colorGradient` (0 at the object, 1 at the oldest point) and as
// wide as `startWidth` narrowing (or widening) linearly to `endWidth`.

#include <vector>

#include "engine/curve/Gradient.h"
#include "engine/render/Renderer.h"

namespace lv {

struct TrailPoint {
  Vec3 position{0};
  double time = 0;  ///< game time at which the point was recorded
};

class TrailRenderer : public Renderer {
 public:
  TrailRenderer() = default;

  float time = 0.5f;               ///< seconds a point stays on the trail
  float startWidth = 0.2f;         ///< width at the object
  float endWidth = 0;              ///< width at the oldest point
  float minVertexDistance = 0.1f;  ///< the object moves at least this far between points
  bool emitting = true;            ///< records new points while true

  /// The colour along the trail (what skins write).
  const Gradient& ColorGradient() const { return colorGradient_; }
  void SetColorGradient(const Gradient& gradient) { colorGradient_ = gradient; }

  /// Width at `along` (0 at the object, 1 at the oldest point).
  float WidthAt(float along) const;

  /// The recorded points, oldest first; the object's own position ends the ribbon.
  const std::vector<TrailPoint>& Points() const { return points_; }
  /// Forgets every point.
  void Clear() { points_.clear(); }

  void OnEnabled() override;
  void OnAfterFrame() override;

  /// The points' box, in world space.
  Bounds LocalBounds() const override;
  bool BoundsInWorldSpace() const override { return true; }

 private:
  void Record(double now);

  Gradient colorGradient_;
  std::vector<TrailPoint> points_;
};

}  // namespace lv
