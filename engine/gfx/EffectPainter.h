#pragma once
// EffectPainter: draws particle systems and trails as camera-facing quads and ribbons.
// Particles are not stepped one by one: each one's birth time follows from the system's
// play clock (the burst at the start of every cycle, then `rateOverTime` a second), and
// where it is now from its own seeded direction, speed and gravity, so the picture is the
// same however often frames are drawn (headless runs draw only the frames they capture).
// What a system's particles need from one frame to the next (its seed, its last clear) is
// kept in the system itself, so drawing a system for the first time costs no allocation,
// and two renderers drawing one scene (with and without multisampling) draw the same ones.

#include <cstdint>
#include <vector>

#include "engine/gfx/QuadVertex.h"

namespace lv {

class ParticleSystem;
class TrailRenderer;

class EffectPainter {
 public:
  /// The camera's right and up axes, which every quad faces along.
  void SetView(const Vec3& right, const Vec3& up, const Vec3& eye) {
    right_ = right;
    up_ = up;
    eye_ = eye;
  }
  /// Appends the live particles of `system` (nothing unless it is playing).
  void AddParticles(const ParticleSystem& system, QuadList& out);
  /// Appends the ribbon of `trail` at game time `now`, from the oldest point to the object.
  void AddTrail(const TrailRenderer& trail, double now, QuadList& out);

 private:
  struct TrailSample {
    Vec3 p;
    float along;
  };

  Vec3 right_{1, 0, 0}, up_{0, 1, 0}, eye_{0};
  uint32_t nextSeed_ = 0x9E3779B9u;
  std::vector<TrailSample> samples_;  // kept from trail to trail, so a ribbon allocates nothing
};

}  // namespace lv
