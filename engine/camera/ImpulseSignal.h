#pragma once
// ImpulseSignal: the shape of a camera shake, a data asset. Evaluate gives the
// displacement, per unit of impulse, at a time since the impulse was fired.

#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"

namespace lv {

class ImpulseSignal : public DataAsset {
 public:
  enum class Shape {
    Bump,       ///< one smooth push along the impulse and back
    Recoil,     ///< a sharp push along the impulse, easing back
    Rumble,     ///< shaking in every direction at an even strength, fading at the ends
    Explosion,  ///< a hard shake in every direction that dies away
  };

  Shape shape = Shape::Bump;
  float duration = 0.2f;    ///< seconds; the signal is 0 outside [0, duration]
  float frequency = 15.0f;  ///< shakes per second (Rumble, Explosion)
  float amplitude = 1.0f;   ///< scale of the displacement

  /// Displacement at `time` for an impulse `velocity` (direction times strength).
  Vec3 Evaluate(float time, const Vec3& velocity) const;
};

using ImpulseSignalRef = std::shared_ptr<const ImpulseSignal>;

}  // namespace lv
