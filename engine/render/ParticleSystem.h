#pragma once
// ParticleSystem: an emitter of small camera-facing quads (confetti, sparks, dust). It is
// a renderer (its material tints the particles) and holds what to emit: a burst when it
// starts playing and a steady rate while it plays, with start values and colour over the
// particles' lifetime or by their speed. The drawing layer simulates and draws the
// particles from this data; the component itself only keeps the play state and its clock.

#include <cstdint>

#include "engine/curve/Gradient.h"
#include "engine/render/Renderer.h"

namespace lv {

enum class ParticleSimulationSpace { Local, World };

/// The colour of each particle over its life, 0 (born) to 1 (gone); multiplies the start colour.
struct ParticleColorOverLifetime {
  bool enabled = false;
  Gradient color;
};

/// The colour of each particle by its speed, mapped from `speedRange` onto the gradient.
struct ParticleColorBySpeed {
  bool enabled = false;
  Gradient color;
  Vec2 speedRange{0, 1};
};

/// How a particle looks: a round soft spark, or a flat piece of paper (confetti) that
/// spins and tumbles as it falls.
enum class ParticleShape { Spark, Piece };

/// A factor over each particle's life, from `start` when born to `end` when gone.
struct ParticleOverLifetime {
  bool enabled = false;
  float start = 1;
  float end = 1;
  float Evaluate(float life) const { return enabled ? start + (end - start) * life : 1.0f; }
};

/// What the drawing layer keeps about one system from frame to frame: the play and the clear
/// it last saw, the play time of that clear (particles born before it are gone), and the
/// seed of this play's particles. It lives in the system, so it goes when the system goes
/// and a system made later never starts from another one's state.
struct ParticlePaintState {
  uint64_t playCount = 0;
  uint64_t clearCount = 0;
  float clearedAt = -1;
  uint32_t seed = 0;
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() = default;

  // ---- what is emitted ------------------------------------------------------------------
  float duration = 1;                ///< seconds of one emission cycle
  bool looping = false;              ///< starts a new cycle at the end of each one
  bool playOnAwake = false;          ///< plays when first enabled
  int burstCount = 0;                ///< particles emitted at once when a cycle starts
  float rateOverTime = 0;            ///< particles per second while a cycle runs
  int maxParticles = 500;            ///< the most alive at once
  float startLifetime = 1;           ///< seconds each particle lives
  float startSpeed = 5;              ///< units per second, along the emission cone
  float startSize = 0.2f;            ///< world units
  float gravityModifier = 0;         ///< times the world's gravity
  float coneAngle = 25;              ///< degrees around the object's +y
  float shapeRadius = 0.5f;          ///< radius of the emitting disc
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
  uint32_t randomSeed = 0;           ///< 0: a new seed each play

  // ---- looks ----------------------------------------------------------------------------
  ParticleShape shape = ParticleShape::Spark;
  ParticleOverLifetime sizeOverLifetime;   ///< times startSize
  ParticleOverLifetime alphaOverLifetime;  ///< times the colour's alpha
  /// Degrees a second each particle turns about the line of sight, in either direction
  /// and between half and all of it; 0 keeps them upright.
  float rotationSpeed = 0;

  // ---- colours (what skins write) -------------------------------------------------------
  /// The start colour of every particle, as a constant colour.
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  ParticleColorOverLifetime colorOverLifetime;
  ParticleColorBySpeed colorBySpeed;

  // ---- playing --------------------------------------------------------------------------
  /// Starts a new cycle (the burst goes off); playing again restarts it.
  void Play();
  /// Stops emitting; with `clear` the particles alive vanish too.
  void Stop(bool clear = false);
  /// Removes the particles alive without changing the play state.
  void Clear() { ++clearCount_; }
  /// Emitting, or a non-looping system whose last particles are still alive.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  /// Seconds since the last Play.
  float PlayTime() const { return playTime_; }
  /// Play time at which emission stopped (now while still emitting).
  float EmissionEndTime() const { return emitting_ ? playTime_ : emissionEnd_; }
  /// Counts of Play and Clear calls, so the drawing layer can tell when to restart.
  uint64_t PlayCount() const { return playCount_; }
  uint64_t ClearCount() const { return clearCount_; }
  /// The drawing layer's state for this system; drawing changes it, nothing else reads it.
  ParticlePaintState& PaintState() const { return paintState_; }

  void OnEnabled() override;
  void OnFrame() override;

  /// The box around the emitter that its particles can reach in one lifetime.
  Bounds LocalBounds() const override;

 protected:
  const char* DefaultShader() const override { return Material::kParticlesShader; }

 private:
  Color startColor_ = Color::White();
  bool playing_ = false;
  bool emitting_ = false;
  bool awoken_ = false;
  float playTime_ = 0;
  float emissionEnd_ = 0;  // play time at which emission stopped
  uint64_t playCount_ = 0;
  uint64_t clearCount_ = 0;
  mutable ParticlePaintState paintState_;
};

}  // namespace lv
