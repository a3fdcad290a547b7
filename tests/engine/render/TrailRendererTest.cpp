// Trails: points recorded as the object moves, forgotten after the trail's time.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/TrailRenderer.h"

namespace lv {
namespace {

TEST(TrailRendererTest, RecordsMovedPositionsAndForgetsOldOnes) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Streak");
  TrailRenderer& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.minVertexDistance = 0.5f;
  engine.Tick(0.1f);
  ASSERT_EQ(trail.Points().size(), 1u);
  o.SetPosition({0, 0, 0.2f});  // closer than the minimum distance: no new point
  engine.Tick(0.1f);
  EXPECT_EQ(trail.Points().size(), 1u);
  o.SetPosition({0, 0, 1});
  engine.Tick(0.1f);
  ASSERT_EQ(trail.Points().size(), 2u);
  EXPECT_EQ(trail.Points().back().position, Vec3(0, 0, 1));
  engine.Tick(0.1f);  // the first point is now 0.3 s old
  EXPECT_EQ(trail.Points().size(), 1u);
  const Bounds box = trail.WorldBounds();
  EXPECT_TRUE(box.Contains({0, 0, 1}));
}

TEST(TrailRendererTest, NotEmittingRecordsNothingAndWidthNarrows) {
  Engine engine;
  SceneObject& o = engine.CreateObject("Streak");
  TrailRenderer& trail = o.AddComponent<TrailRenderer>();
  trail.emitting = false;
  engine.Tick(0.1f);
  EXPECT_TRUE(trail.Points().empty());
  trail.startWidth = 1;
  trail.endWidth = 0;
  EXPECT_FLOAT_EQ(trail.WidthAt(0.25f), 0.75f);
  Gradient red({{Color::Red(), 0}}, {});
  trail.SetColorGradient(red);
  EXPECT_EQ(trail.ColorGradient().Evaluate(0.5f), Color::Red());
}

}  // namespace
}  // namespace lv
