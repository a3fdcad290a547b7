/*
 * After a frame, drops expired points from the front of the trail, then appends the object's
 * position if it has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace lv {

float TrailRenderer::WidthAt(float along) const { return math::Lerp(startWidth, endWidth, along); }

void TrailRenderer::OnEnabled() {
  Renderer::OnEnabled();
  // A trail switched back on starts afresh rather than bridging the gap it was off for.
  points_.clear();
}

void TrailRenderer::OnAfterFrame() { Record(GetEngine().GetTime().GameTime()); }

void TrailRenderer::Record(double now) {
  const double expiry = now - std::max(time, 0.0f);
  // Points are appended in time order, so the first live one ends the expired run: with time 0.5
  // at now 10, points from 9.5 or earlier go.
  const auto alive = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return p.time > expiry; });
  points_.erase(points_.begin(), alive);
  if (!emitting) return;
  const Vec3 position = Owner().Position();
  if (points_.empty() || glm::distance(points_.back().position, position) >= minVertexDistance) {
    points_.push_back({position, now});
  }
}

Bounds TrailRenderer::LocalBounds() const {
  // Starts from the object, where the ribbon ends, so the box is placed even without points.
  Bounds box(Owner().Position(), Vec3(0));
  for (const TrailPoint& p : points_) box.Encapsulate(p.position);
  const float width = std::max(startWidth, endWidth);
  box.extents += Vec3(width * 0.5f);
  return box;
}

}  // namespace lv
