// Particles and trails as drawn: bursts and rates give the particles they should, at the
// places their speed and gravity put them, and trails run from the oldest point to the
// object in their gradient's colours.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/gfx/EffectPainter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace lv {
namespace {

size_t Quads(const QuadList& q) { return q.size() / 6; }

class EffectPainterTest : public ::testing::Test {
 protected:
  EffectPainterTest() { painter.SetView({1, 0, 0}, {0, 1, 0}, {0, 0, -10}); }
  QuadList Draw(const ParticleSystem& system) {
    QuadList out;
    painter.AddParticles(system, out);
    painter.Sweep();
    return out;
  }
  Engine engine;
  EffectPainter painter;
};

TEST_F(EffectPainterTest, ABurstLivesItsLifetimeAndRisesAlongTheCone) {
  ParticleSystem& confetti = engine.CreateObject("Confetti").AddComponent<ParticleSystem>();
  confetti.burstCount = 12;
  confetti.startLifetime = 1;
  confetti.startSpeed = 4;
  confetti.coneAngle = 10;
  confetti.shapeRadius = 0;
  confetti.SetStartColor(Color{1, 0.5f, 0, 1});
  EXPECT_TRUE(Draw(confetti).empty());  // not playing yet
  confetti.Play();
  engine.Tick(0.5f);
  const QuadList alive = Draw(confetti);
  ASSERT_EQ(Quads(alive), 12u);
  for (size_t i = 0; i < alive.size(); i += 6) {
    const Vec3 centre = (alive[i].position + alive[i + 2].position) * 0.5f;
    EXPECT_NEAR(glm::length(centre), 2.0f, 1e-3f);  // speed × age
    EXPECT_GT(centre.y, 1.9f);                       // within 10° of straight up
    EXPECT_EQ(alive[i].colour, (Color{1, 0.5f, 0, 1}));
  }
  engine.Tick(0.6f);
  EXPECT_TRUE(Draw(confetti).empty());
}

TEST_F(EffectPainterTest, ARateEmitsWhileTheCycleRunsAndStopEndsIt) {
  ParticleSystem& dust = engine.CreateObject("Dust").AddComponent<ParticleSystem>();
  dust.rateOverTime = 10;
  dust.startLifetime = 10;
  dust.duration = 5;
  dust.looping = true;
  dust.Play();
  engine.Tick(0.55f);
  EXPECT_FLOAT_EQ(dust.PlayTime(), 0.55f);
  EXPECT_EQ(Quads(Draw(dust)), 6u);  // born at 0, 0.1, ... 0.5
  dust.Stop();
  engine.Tick(1.0f);
  EXPECT_EQ(Quads(Draw(dust)), 6u);  // no more after the stop; those alive live on
  dust.Stop(true);
  EXPECT_TRUE(Draw(dust).empty());
}

TEST_F(EffectPainterTest, GravityPullsParticlesDown) {
  ParticleSystem& sparks = engine.CreateObject("Sparks").AddComponent<ParticleSystem>();
  sparks.burstCount = 1;
  sparks.startSpeed = 0;
  sparks.shapeRadius = 0;
  sparks.gravityModifier = 1;
  sparks.startLifetime = 2;
  sparks.Play();
  engine.Tick(1.0f);
  const QuadList out = Draw(sparks);
  ASSERT_EQ(Quads(out), 1u);
  EXPECT_NEAR((out[0].position.y + out[2].position.y) * 0.5f, -0.5f * 9.81f, 1e-3f);
}

TEST_F(EffectPainterTest, TrailsRunFromTheOldestPointToTheObjectInTheirGradient) {
  SceneObject& runner = engine.CreateObject("Runner");
  TrailRenderer& trail = runner.AddComponent<TrailRenderer>();
  trail.time = 1;
  trail.startWidth = 0.4f;
  trail.endWidth = 0;
  trail.SetColorGradient(Gradient({{Color::Red(), 0}, {Color{0, 0, 1, 1}, 1}}, {}));
  for (int i = 1; i <= 4; ++i) {
    runner.SetPosition({0, 0, static_cast<float>(i)});
    engine.Tick(0.1f);
  }
  QuadList out;
  painter.AddTrail(trail, engine.GetTime().GameTime(), out);
  ASSERT_GE(Quads(out), 2u);
  const QuadVertex& head = out.back();  // the last quad ends on the object
  EXPECT_NEAR(head.position.z, 4, 1e-4f);
  EXPECT_NEAR(std::fabs(head.position.x), 0.2f, 1e-4f);
  EXPECT_GT(head.colour.r, 0.99f);
  EXPECT_GT(out[0].colour.b, head.colour.b + 0.2f);  // the tail leans towards the end colour
}

}  // namespace
}  // namespace lv
