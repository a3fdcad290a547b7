#pragma once
// ViewVolume: what a camera can show this frame, worked out once for every box tested: the
// six sides of its view (normalised, so that a box can be tested with a margin in world
// units) and the farthest distance from the eye that is drawn.

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace lv {

class Camera;

struct ViewVolume {
  Vec4 planes[6];   ///< inside where dot(normal, p) + w >= 0; the normal has length 1
  Vec3 eye{0};
  float range = 0;  ///< world units from the eye; nothing farther is drawn
  Bounds box;       ///< world box around the part of the view within `range`

  /// The view of `camera` up to `range` world units from its eye (its far clip if nearer).
  static ViewVolume Of(const Camera& camera, float range);

  /// Whether some of `bounds`, grown by `margin` on every side, lies in the view and within
  /// the range.
  bool Sees(const Bounds& bounds, float margin = 0) const {
    for (const Vec4& plane : planes) {
      const Vec3 normal(plane);
      // The box corner farthest along the plane's normal: if even it is outside, all are.
      const Vec3 corner = bounds.center + glm::sign(normal) * bounds.extents;
      if (glm::dot(normal, corner) + plane.w < -margin) return false;
    }
    return Distance(bounds) <= range + margin;
  }
  /// Distance from the eye to the nearest point of `bounds` (0 inside it).
  float Distance(const Bounds& bounds) const {
    return glm::length(glm::max(glm::abs(eye - bounds.center) - bounds.extents, Vec3(0)));
  }
};

}  // namespace lv
