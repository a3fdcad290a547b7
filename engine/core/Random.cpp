/*
 * Derives ints, floats and points from NextUInt, the one place that steps the four-word state, so
 * equal states repeat the same results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace lv {

void Random::InitState(uint32_t seed) {
  // Spread one seed over four words the way Mersenne Twister seeds its table.
  state_.s0 = seed;
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
  if ((state_.s0 | state_.s1 | state_.s2 | state_.s3) == 0) state_.s3 = 1;  // all-zero never moves
}

uint32_t Random::NextUInt() {
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first: from INT_MIN to INT_MAX the span is 4294967295, which would overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 2.0f * math::Pi);
  // Area grows with the radius squared; without the root, points would crowd the centre.
  const float radius = std::sqrt(Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vec3 Random::InsideUnitSphere() {
  // Points in the cube's corners are rejected, so the number of draws varies: three per try.
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace lv
