// Particle systems: play state over a cycle, stop with and without clearing, play on awake.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace lv {
namespace {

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
  for (int i = 0; i < 6; ++i) engine.Tick(0.1f);
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());  // the burst is still in the air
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
  engine.Tick(0.2f);
  EXPECT_FALSE(ps.IsPlaying());

  ps.Play();
  ps.Stop(true);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ClearCount(), 1u);
}

TEST(ParticleSystemTest, PlayOnAwakeStartsOnceAndTheDefaultMaterialIsForParticles) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Dust");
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

}  // namespace
}  // namespace lv
