#include "engine/camera/ImpulseSignal.h"

#include <cmath>

namespace lv {

namespace {

// Three incommensurate wobbles, so that a shake in every direction never repeats a pattern
// that the eye would catch.
Vec3 Wobble(float time, float frequency) {
  const float w = 2.0f * math::Pi * frequency * time;
  return {std::sin(w), std::sin(1.37f * w + 1.1f), std::sin(0.71f * w + 2.3f)};
}

}  // namespace

Vec3 ImpulseSignal::Evaluate(float time, const Vec3& velocity) const {
  if (!(duration > 0) || time < 0 || time > duration) return Vec3(0);
  const float u = time / duration;
  const float strength = glm::length(velocity) * amplitude;
  switch (shape) {
    case Shape::Bump:
      return velocity * amplitude * std::sin(math::Pi * u);
    case Shape::Recoil: {
      // A tenth of the time out, the rest easing back.
      constexpr float kOut = 0.1f;
      const float back = (1.0f - u) / (1.0f - kOut);
      return velocity * amplitude * (u < kOut ? u / kOut : back * back);
    }
    case Shape::Rumble:
      return Wobble(time, frequency) * strength * std::sin(math::Pi * u);
    case Shape::Explosion: {
      const float fade = (1.0f - u) * (1.0f - u);
      return (velocity * amplitude * (1.0f - u) + Wobble(time, frequency) * strength) * fade;
    }
  }
  return Vec3(0);
}

}  // namespace lv
