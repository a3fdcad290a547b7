// Particle systems: play state over a cycle, stop with and without clearing, play on awake,
// idle systems left out of the frame until they play again.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace lv {
namespace {

// Each test owns an engine and moves time on only by its own ticks, so the expected state can be
// worked out from duration plus startLifetime. A system emits until its duration is over and
// counts as playing until its last particles have died too. Play, Stop and waking the object move
// it between these states, and once idle it sleeps through frames until the next Play.
TEST(ParticleSystemTest, ANonLoopingCycleEndsOneLifetimeAfterItsDuration) {
  Engine engine;
  ParticleSystem& ps = engine.CreateObject("Confetti").AddComponent<ParticleSystem>();
  ps.duration = 0.5f;
  ps.startLifetime = 0.5f;
  ps.burstCount = 40;
  EXPECT_FALSE(ps.IsPlaying());
  ps.Play();
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_EQ(ps.PlayCount(), 1u);
  // Six ticks make 0.6 s: past the 0.5 s duration, short of the 1.0 s at which the last possible
  // particle dies.
  for (int i = 0; i < 6; ++i) engine.Tick(0.1f);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());  // the burst is still in the air
  // Eleven ticks make 1.1 s, a whole tick beyond the end, so rounding in the summed steps cannot
  // decide the result.
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystemTest, StopLetsParticlesLiveOutUnlessCleared) {
  Engine engine;
  ParticleSystem& ps = engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
  ps.looping = true;
  ps.startLifetime = 0.3f;
  ps.Play();
  engine.Tick(1);
  EXPECT_TRUE(ps.IsEmitting());
  ps.Stop();
  EXPECT_TRUE(ps.IsPlaying());
  engine.Tick(0.2f);
  EXPECT_TRUE(ps.IsPlaying());
  // 0.4 s after Stop, which outlasts the 0.3 s lifetime; the check before it stood at 0.2 s.
  engine.Tick(0.2f);
  EXPECT_FALSE(ps.IsPlaying());

  ps.Play();
  ps.Stop(true);
  EXPECT_FALSE(ps.IsPlaying());
  // A count of one also shows that the plain Stop above was not counted as a clear.
  EXPECT_EQ(ps.ClearCount(), 1u);
}

TEST(ParticleSystemTest, PlayOnAwakeStartsOnceAndTheDefaultMaterialIsForParticles) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Dust");
  // Inactive while the component is added, so playOnAwake is set before the system wakes.
  o.SetActive(false);
  ParticleSystem& ps = o.AddComponent<ParticleSystem>();
  ps.playOnAwake = true;
  o.SetActive(true);
  EXPECT_EQ(ps.PlayCount(), 1u);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(ps.PlayCount(), 1u);
  EXPECT_EQ(ps.GetMaterial().Shader(), Material::kParticlesShader);
}

TEST(ParticleSystemTest, AnIdleSystemIsNotVisitedEachFrameAndPlaysAgainInFull) {
  Engine engine;
  ParticleSystem& ps = engine.CreateObject("Sparkle").AddComponent<ParticleSystem>();
  ps.duration = 0.2f;
  ps.startLifetime = 0.25f;
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_TRUE(ps.FrameHookAsleep()) << "never played: nothing to do each frame";
  // The second round starts with the clock standing at 0.5, so reading 0.1 after one tick proves
  // that Play starts it from zero.
  for (int round = 0; round < 2; ++round) {
    ps.Play();
    EXPECT_FALSE(ps.FrameHookAsleep());
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(ps.PlayTime(), 0.1f);
    // Now at 0.4 s: emission ended at 0.2 s, but particles may live until 0.45 s.
    for (int i = 0; i < 3; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    engine.Tick(0.1f);
    EXPECT_FALSE(ps.IsPlaying()) << "round " << round;
    engine.Tick(0.1f);
    EXPECT_TRUE(ps.FrameHookAsleep()) << "round " << round;
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(ps.PlayTime(), 0.5f) << "asleep, its clock stands";
  }
}

}  // namespace
}  // namespace lv
