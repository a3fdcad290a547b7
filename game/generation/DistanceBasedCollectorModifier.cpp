#include "game/generation/DistanceBasedCollectorModifier.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace lv {

void DistanceBasedCollectorModifier::SetDistance(float value) {
  _distance = value != value ? 0.0f : std::clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void DistanceBasedCollectorModifier::OnCreate() { _collector = GetComponent<Collector>(); }

void DistanceBasedCollectorModifier::OnFrame() {
  Collector* collector = _collector.Get();
  const std::optional<Vec3> target = DistanceReference::Position();
  if (!collector || !target) return;
  while (!collector->Collection().empty()) {
    SceneObject* first = collector->Collection().front().Get();
    // An entry destroyed elsewhere would otherwise block the check for good.
    if (first && glm::distance(first->Position(), *target) <= _distance) return;
    const size_t size = collector->Collection().size();
    collector->ClearFirst();
    if (collector->Collection().size() >= size) return;  // a collector that keeps its first
  }
}

}  // namespace lv
