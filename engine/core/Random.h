#pragma once
// Random: the shared xorshift128 generator with a readable and restorable state, so that a
// choice that must repeat can swap in a private state and put the shared one back.

#include <cstdint>

#include "engine/core/Math.h"

namespace lv {

class Random {
 public:
  struct State {
    uint32_t s0, s1, s2, s3;
    bool operator==(const State&) const = default;
  };

  explicit Random(uint32_t seed = 0x2545F491u) { InitState(seed); }

  void InitState(uint32_t seed);
  State GetState() const { return state_; }
  void SetState(const State& s) { state_ = s; }

  uint32_t NextUInt();
  /// Integer in [min, max); min when max <= min.
  int Range(int min, int max);
  /// Float in [min, max], both ends inclusive.
  float Range(float min, float max);
  /// Float in [0, 1].
  float Value();
  /// A point inside the unit circle, uniformly.
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();

 private:
  State state_{};
};

}  // namespace lv
