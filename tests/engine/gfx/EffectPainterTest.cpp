// Particles and trails as drawn: bursts and rates give the particles they should, at the
// places their speed and gravity put them, and trails run from the oldest point to the
// object in their gradient's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gfx/EffectPainter.h"
#include "engine/gfx/ParticleSprite.h"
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
    return out;
  }
  /// A burst of `count` particles from a point on `object`, living `lifetime` seconds, at `speed`.
  static ParticleSystem& Burst(SceneObject& object, int count, float lifetime, float speed) {
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    system.burstCount = count;
    system.startLifetime = lifetime;
    system.startSpeed = speed;
    system.shapeRadius = 0;
    return system;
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
  ParticleSystem& sparks = Burst(engine.CreateObject("Sparks"), 1, 2, 0);
  sparks.gravityModifier = 1;
  sparks.Play();
  engine.Tick(1.0f);
  const QuadList out = Draw(sparks);
  ASSERT_EQ(Quads(out), 1u);
  EXPECT_NEAR((out[0].position.y + out[2].position.y) * 0.5f, -0.5f * 9.81f, 1e-3f);
}

TEST_F(EffectPainterTest, SparksShrinkAndFadeOverTheirLifeOnTheSprite) {
  ParticleSystem& sparks = Burst(engine.CreateObject("Sparks"), 1, 2, 0);
  sparks.startSize = 1;
  sparks.sizeOverLifetime = {true, 1, 0};
  sparks.alphaOverLifetime = {true, 1, 0.5f};
  sparks.Play();
  engine.Tick(0.5f);  // a quarter of the way through its life
  const QuadList out = Draw(sparks);
  ASSERT_EQ(Quads(out), 1u);
  EXPECT_NEAR(glm::distance(out[0].position, out[2].position), 0.75f * std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(out[0].colour.a, 0.875f, 1e-4f);
  EXPECT_EQ(out[0].shade, static_cast<float>(QuadShade::Sprite));
  EXPECT_EQ(out[0].uv, (Vec2{-1, -1}));  // the sprite spans the quad corner to corner
  EXPECT_EQ(out[2].uv, (Vec2{1, 1}));
}

TEST_F(EffectPainterTest, ConfettiPiecesTurnAsTheyFall) {
  ParticleSystem& confetti = engine.CreateObject("Confetti").AddComponent<ParticleSystem>();
  confetti.shape = ParticleShape::Piece;
  confetti.burstCount = 8;
  confetti.startSpeed = 0;
  confetti.shapeRadius = 0;
  confetti.startLifetime = 5;
  confetti.rotationSpeed = 180;
  confetti.Play();
  const auto sides = [&] {
    std::vector<Vec3> out;
    const QuadList quads = Draw(confetti);
    for (size_t i = 0; i < quads.size(); i += 6) out.push_back(glm::normalize(quads[i + 1].position - quads[i].position));
    return out;
  };
  engine.Tick(0.1f);
  const std::vector<Vec3> before = sides();
  engine.Tick(0.25f);
  const std::vector<Vec3> after = sides();
  ASSERT_EQ(before.size(), 8u);
  ASSERT_EQ(after.size(), 8u);
  for (size_t i = 0; i < before.size(); ++i) {
    // Each turned between 22.5 and 45 degrees in the view plane (90 to 180 a second).
    const float turned = std::acos(std::clamp(glm::dot(before[i], after[i]), -1.0f, 1.0f)) * math::Rad2Deg;
    EXPECT_GT(turned, 22);
    EXPECT_LT(turned, 46);
    EXPECT_NEAR(before[i].z, 0, 1e-4f);  // always facing the camera
  }
  EXPECT_EQ(Draw(confetti)[0].shade, static_cast<float>(QuadShade::Flat));
}

/// The centre of each quad drawn.
std::vector<Vec3> Centres(const QuadList& quads) {
  std::vector<Vec3> out;
  for (size_t i = 0; i < quads.size(); i += 6) out.push_back((quads[i].position + quads[i + 2].position) * 0.5f);
  return out;
}

TEST_F(EffectPainterTest, ASystemOutOfViewForAWhileComesBackWithTheSameParticles) {
  const auto make = [&](const char* name) -> ParticleSystem& {
    ParticleSystem& sparks = Burst(engine.CreateObject(name), 6, 5, 2);
    sparks.coneAngle = 60;
    sparks.Play();
    return sparks;
  };
  ParticleSystem& sparks = make("Sparks");
  ParticleSystem& other = make("Other");
  engine.Tick(0.2f);
  const std::vector<Vec3> early = Centres(Draw(sparks));
  engine.Tick(0.2f);
  Draw(other);  // frames in which only the other one is in view
  engine.Tick(0.2f);
  const std::vector<Vec3> late = Centres(Draw(sparks));
  ASSERT_EQ(early.size(), 6u);
  ASSERT_EQ(late.size(), 6u);
  // The same particles, three times as far along the same directions: no new seed.
  for (size_t i = 0; i < early.size(); ++i) EXPECT_LT(glm::distance(late[i], early[i] * 3.0f), 1e-4f) << i;
}

TEST_F(EffectPainterTest, ASystemMadeWhereADestroyedOneWasStartsFromNothingOfIt) {
  SceneObject& holder = engine.CreateObject("Sparkles");
  const auto make = [&] { return &Burst(holder, 10, 2, 0); };
  // One that played and was cleared: the painter has seen one play and one clear of it.
  ParticleSystem* gone = make();
  gone->Play();
  engine.Tick(0.5f);
  ASSERT_EQ(Quads(Draw(*gone)), 10u);
  gone->Clear();
  engine.Tick(0.1f);
  EXPECT_TRUE(Draw(*gone).empty());
  const uint32_t goneSeed = gone->PaintState().seed;
  const void* freed = gone;
  engine.Destroy(*gone);
  engine.Tick(0.1f);

  // The allocator hands the freed place to the next system of that size, or one soon after.
  ParticleSystem* fresh = nullptr;
  for (int i = 0; i < 32 && !fresh; ++i) {
    ParticleSystem* made = make();
    if (made == freed) fresh = made;
  }
  if (!fresh) GTEST_SKIP() << "no system was made in the freed one's place (a sanitizer keeps freed memory back)";
  // Played once and never cleared, as the one before was when first drawn: state kept by
  // its address would take this play for the old one and its burst for cleared.
  fresh->Play();
  engine.Tick(0.5f);
  EXPECT_EQ(Quads(Draw(*fresh)), 10u);
  EXPECT_NE(fresh->PaintState().seed, goneSeed);
}

TEST(ParticleSpriteTest, TheSpriteIsARoundSoftSpot) {
  const Image sprite = MakeParticleSprite(64);
  ASSERT_EQ(sprite.width, 64);
  ASSERT_EQ(sprite.height, 64);
  EXPECT_EQ(sprite.At(32, 32), Color::White());                       // solid white middle
  EXPECT_EQ(sprite.At(0, 0).a, 0);                                    // nothing in the corners
  EXPECT_EQ(sprite.At(0, 32).a, sprite.At(32, 0).a);                  // round: the same all round
  EXPECT_NEAR(sprite.At(8, 32).a, sprite.At(32, 55).a, 1.0f / 255);  // 24 pixels out each way
  float last = 2;
  for (int x = 32; x < 64; ++x) {                                     // and soft: fading outwards
    EXPECT_LE(sprite.At(x, 32).a, last);
    last = sprite.At(x, 32).a;
  }
  EXPECT_GT(sprite.At(52, 32).a, 0.05f);
  EXPECT_LT(sprite.At(52, 32).a, 0.95f);
}

TEST(ParticleSpriteTest, EachMipLevelHalvesTheOneBeforeDownToOnePixel) {
  const std::vector<Image> levels = MakeParticleSpriteLevels(64);
  ASSERT_EQ(levels.size(), 7u);  // 64, 32, 16, 8, 4, 2, 1
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].width, 64 >> i);
    EXPECT_EQ(levels[i].height, 64 >> i);
  }
  EXPECT_EQ(levels[0].pixels, MakeParticleSprite(64).pixels);
  // Each pixel is the average of the four above it: still round, still white, fading out.
  const Image& half = levels[1];
  const auto alpha = [](const Image& image, int x, int y) { return image.pixels[(y * image.width + x) * 4 + 3]; };
  EXPECT_EQ(alpha(half, 3, 5), (alpha(levels[0], 6, 10) + alpha(levels[0], 7, 10) + alpha(levels[0], 6, 11) +
                                alpha(levels[0], 7, 11) + 2) / 4);
  EXPECT_EQ(half.At(16, 16), Color::White());
  EXPECT_EQ(half.At(0, 0).a, 0);
  EXPECT_EQ(half.At(0, 16).a, half.At(16, 0).a);
  // The last pixel is the spot's mean cover: part of it, neither empty nor solid.
  EXPECT_GT(levels.back().pixels[3], 40);
  EXPECT_LT(levels.back().pixels[3], 200);
  EXPECT_EQ(levels.back().pixels[0], 255);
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
