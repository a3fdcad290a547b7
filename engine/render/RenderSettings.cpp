/*
 * Turns a distance from the camera into fog cover along the chosen mode's curve.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

namespace lv {

float RenderSettings::FogFactor(float distance) const {
  if (!fog_) return 0;
  if (distance < 0) distance = 0;
  switch (fogMode_) {
    case FogMode::Linear:
      // SetFogDistances(50, 30) stores 50 and 50: fog then steps at 50 instead of dividing by
      // zero.
      if (fogEnd_ <= fogStart_) return distance >= fogEnd_ ? 1.0f : 0.0f;
      return math::Clamp01((distance - fogStart_) / (fogEnd_ - fogStart_));
    case FogMode::Exponential: return 1.0f - std::exp(-fogDensity_ * distance);
    case FogMode::ExponentialSquared: {
      const float d = fogDensity_ * distance;
      return 1.0f - std::exp(-d * d);
    }
  }
  return 0;
}

}  // namespace lv
