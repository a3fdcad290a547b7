#pragma once
// DistanceBasedCollectorModifier: every frame destroys the oldest collected objects while
// they are farther than Distance from the camera target's Target; the first one within
// reach stops the check.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/generation/Collector.h"
#include "game/generation/DistanceReference.h"

namespace lv {

class DistanceBasedCollectorModifier : public Component {
 public:
  static constexpr float _MAX_REASONABLE_DISTANCE = DistanceReference::_MAX_REASONABLE_DISTANCE;

  float Distance() const { return _distance; }
  /// Clamped to 0 .. _MAX_REASONABLE_DISTANCE.
  void SetDistance(float value);

  void OnCreate() override;
  void OnFrame() override;

  float _distance = 40;
  Ref<Collector> _collector;  ///< found on this object when created
};

}  // namespace lv
