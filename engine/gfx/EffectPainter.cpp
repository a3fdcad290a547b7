/*
 * Turns particle systems and trails into quads appended to the caller's list. Particles are not
 * simulated step by step: each call finds the births that can still be alive and computes place,
 * colour and size from the age and a hash of seed and index. What lasts between calls, such as the
 * seed and the time of the last clear, sits in the system's paint state and starts afresh when its
 * play count changes. Trails are rebuilt from their recorded points in samples_. Both read view
 * vectors (right_, up_, eye_) that must already match the current view.
 */
#include "engine/gfx/EffectPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace lv {

namespace {
constexpr float kGravity = 9.81f;

/// A well-mixed 32-bit hash (lowbias32), for per-particle random values without state.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Advances h and maps its top 24 bits, which a float holds exactly, to 0 up to but not including
// 1. Since each draw depends on the one before, adding a draw midway changes the later values of
// every particle.
float Unit(uint32_t& h) {
  h = Hash(h + 0x68E31DA4u);
  return static_cast<float>(h >> 8) / 16777216.0f;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void EffectPainter::AddParticles(const ParticleSystem& system, QuadList& out) {
  ParticlePaintState& state = system.PaintState();
  if (state.playCount != system.PlayCount()) {
    state = ParticlePaintState{system.PlayCount(), system.ClearCount(), -1, 0};
    // A randomSeed of 0 means none was chosen, so the painter steps its own seed; any other value
    // repeats the same particles at each play.
    state.seed = system.randomSeed ? system.randomSeed : (nextSeed_ = Hash(nextSeed_));
  }
  const float t = system.PlayTime();
  // A clear is dated by the first paint that notices it, and emit then drops births before that
  // time. This stands ahead of the early return so that a clear is also noted while the system is
  // not playing.
  if (state.clearCount != system.ClearCount()) {
    state.clearCount = system.ClearCount();
    state.clearedAt = t;
  }
  if (!system.IsPlaying() || system.startLifetime <= 0 || system.duration <= 0) return;

  const SceneObject& o = system.Owner();
  // The present position and rotation serve for all births, so moving or turning the object
  // carries its living particles along.
  const Vec3 origin = o.Position();
  const Quat rotation = o.Rotation();
  const Color tint = Multiply(system.StartColor(), system.SharedMaterial() ? system.SharedMaterial()->MainColor()
                                                                            : Color::White());
  const float life = system.startLifetime;
  const float emissionEnd = system.EmissionEndTime();
  const float half = system.startSize * 0.5f;
  int drawn = 0;

  const auto emit = [&](float birth, uint32_t index) {
    const float age = t - birth;
    // Only particles really drawn count towards the cap, not faded ones. Births arrive in
    // ascending order, so a full cap leaves out the newest.
    if (age < 0 || age >= life || birth < state.clearedAt || drawn >= system.maxParticles) return;
    uint32_t h = Hash(state.seed ^ Hash(index));
    // A direction inside the cone around +y and a start point on the emitting disc.
    const float spin = Unit(h) * 2 * math::Pi;
    // Draws the cosine evenly, not the angle, so directions do not crowd around the axis: with a
    // cone angle of 90 a draw of 0.5 gives 60 degrees, not 45.
    const float tilt = std::acos(1 - Unit(h) * (1 - std::cos(system.coneAngle * math::Deg2Rad)));
    const Vec3 local{std::sin(tilt) * std::cos(spin), std::cos(tilt), std::sin(tilt) * std::sin(spin)};
    // The root spreads points evenly over the disc: a draw of 0.25 gives half the radius, which
    // encloses a quarter of the area.
    const float r = system.shapeRadius * std::sqrt(Unit(h));
    const float a = Unit(h) * 2 * math::Pi;
    const Vec3 velocity = rotation * local * system.startSpeed;
    const Vec3 start = origin + rotation * Vec3{r * std::cos(a), 0, r * std::sin(a)};
    // The position follows directly from the age, so it does not depend on the frame rate. Gravity
    // pulls along world y, whatever the object's rotation.
    const Vec3 p = start + velocity * age + Vec3{0, -0.5f * kGravity * system.gravityModifier * age * age, 0};
    Color c = tint;
    if (system.colorOverLifetime.enabled) c = Multiply(c, system.colorOverLifetime.color.Evaluate(age / life));
    if (system.colorBySpeed.enabled) {
      const Vec3 v = velocity + Vec3{0, -kGravity * system.gravityModifier * age, 0};
      const Vec2 range = system.colorBySpeed.speedRange;
      c = Multiply(c, system.colorBySpeed.color.Evaluate(math::InverseLerp(range.x, range.y, glm::length(v))));
    }
    const float lived = age / life;
    c.a *= system.alphaOverLifetime.Evaluate(lived);
    if (c.a <= 0) return;
    const float size = half * system.sizeOverLifetime.Evaluate(lived);
    if (size <= 0) return;
    // Each particle turns at its own pace and way from its own starting angle.
    const float spinRate = system.rotationSpeed * (0.5f + 0.5f * Unit(h)) * (Unit(h) < 0.5f ? -1.0f : 1.0f);
    const float angle = (Unit(h) * 360 + spinRate * age) * math::Deg2Rad;
    const Vec3 across = right_ * std::cos(angle) + up_ * std::sin(angle);
    const Vec3 along = up_ * std::cos(angle) - right_ * std::sin(angle);
    if (system.shape == ParticleShape::Piece) {
      // A paper piece twice as long as wide, tumbling: its width swings through edge-on.
      const float tumble = std::cos(angle * 1.7f + Unit(h) * 6.28f);
      // The floor of 0.15 keeps a thin strip visible when the piece is edge-on.
      const Vec3 dx = across * (size * std::max(std::fabs(tumble), 0.15f)), dy = along * (size * 0.5f);
      AddQuad(out, QuadVertex::At(p - dx - dy, c), QuadVertex::At(p + dx - dy, c), QuadVertex::At(p + dx + dy, c),
              QuadVertex::At(p - dx + dy, c));
    } else {
      const Vec3 dx = across * size, dy = along * size;
      auto corner = [&](const Vec3& at, float u, float v) {
        QuadVertex q = QuadVertex::At(at, c, {u, v});
        q.shade = static_cast<float>(QuadShade::Sprite);
        return q;
      };
      AddQuad(out, corner(p - dx - dy, -1, -1), corner(p + dx - dy, 1, -1), corner(p + dx + dy, 1, 1),
              corner(p - dx + dy, -1, 1));
    }
    ++drawn;
  };

  // Only cycles that began within one lifetime of now can still have particles alive.
  const int lastCycle = system.looping ? static_cast<int>(std::floor(t / system.duration)) : 0;
  // At t = 7 with a lifetime of 2 and a duration of 3, this starts at cycle 1, floor(5 / 3). For a
  // system that does not loop it passes lastCycle once everything has died, and nothing is drawn.
  const int firstCycle = std::max(0, static_cast<int>(std::floor((t - life) / system.duration)));
  for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    const float begin = static_cast<float>(cycle) * system.duration;
    if (cycle > 0 && begin > emissionEnd) break;
    // Indices must stay the same from frame to frame, or particles would jump. Each cycle has its
    // own block: bursts from base, timed births from base + 50000. They stay distinct while a
    // cycle has at most 50000 burst and 50003 timed births.
    const uint32_t base = static_cast<uint32_t>(cycle) * 100003u;
    for (int i = 0; i < system.burstCount; ++i) emit(begin, base + static_cast<uint32_t>(i));
    if (system.rateOverTime <= 0) continue;
    const float end = std::min(begin + system.duration, emissionEnd);
    const float step = 1.0f / system.rateOverTime;
    // Skips births already dead: at t = 5.2 with a lifetime of 1, begin 0 and a step of 0.5, k
    // starts at 9, born at 4.5. Births still to come are walked too, and emit rejects them.
    const int firstK = std::max(0, static_cast<int>(std::ceil((t - life - begin) / step)));
    for (int k = firstK; begin + step * static_cast<float>(k) < end; ++k) {
      emit(begin + step * static_cast<float>(k), base + 50000u + static_cast<uint32_t>(k));
    }
  }
}

void EffectPainter::AddTrail(const TrailRenderer& trail, double now, QuadList& out) {
  samples_.clear();
  // The minimum keeps the division below from dividing by zero.
  const float time = std::max(trail.time, 1e-4f);
  for (const TrailPoint& point : trail.Points()) {
    // Age as a share of the trail's time, 0 when new and 1 when expired; a point 0.5 seconds old
    // in a trail of 2 gives 0.25. The subtraction is done in double, so large clock values do not
    // cost precision.
    const float along = static_cast<float>((now - point.time) / time);
    if (along < 1) samples_.push_back({point.position, std::max(along, 0.0f)});
  }
  // The object ends the ribbon; a point recorded where it stands now would only add a
  // segment of no length, whose direction is undefined.
  const Vec3 head = trail.Owner().Position();
  if (!samples_.empty() && glm::distance(samples_.back().p, head) < 1e-4f) samples_.pop_back();
  samples_.push_back({head, 0});
  if (samples_.size() < 2) return;
  const Color tint = trail.SharedMaterial() ? trail.SharedMaterial()->MainColor() : Color::White();
  const auto edge = [&](size_t i, bool left) {
    // The direction runs from the previous sample to the next; at either end the sample itself
    // stands in for the missing neighbour.
    const Vec3 ahead = samples_[std::min(i + 1, samples_.size() - 1)].p - samples_[i == 0 ? 0 : i - 1].p;
    // Sideways across the ribbon and across the line of sight, so it always shows its face.
    Vec3 side = glm::cross(ahead, eye_ - samples_[i].p);
    // The cross product vanishes when the ribbon runs straight at the eye or the neighbours
    // coincide, and normalising it would then divide by zero.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : right_;
    const float w = trail.WidthAt(samples_[i].along) * 0.5f;
    return QuadVertex::At(samples_[i].p + side * (left ? -w : w),
                          Multiply(tint, trail.ColorGradient().Evaluate(samples_[i].along)));
  };
  for (size_t i = 0; i + 1 < samples_.size(); ++i) {
    // Neighbouring quads compute their common edge from the same sample, so the ribbon has no gaps
    // at the joints.
    AddQuad(out, edge(i, true), edge(i, false), edge(i + 1, false), edge(i + 1, true));
  }
}

}  // namespace lv
