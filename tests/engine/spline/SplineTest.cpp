// Splines: arc-length evaluation, tangents, nearest points, placement, connections.
#include "engine/spline/Spline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"

namespace lv {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class SplineTest : public ::testing::Test {
 protected:
  Spline& Make(std::vector<Vec3> points, const Vec3& at = Vec3{0}) {
    SceneObject& o = engine.CreateObject("Road");
    o.SetPosition(at);
    return o.AddComponent<Spline>(std::move(points));
  }
  Engine engine;
};

TEST_F(SplineTest, HelloWorldStraightRoad) {
  // Unevenly spaced points on a straight line: relative positions still measure length.
  Spline& road = Make({{0, 0, 0}, {0, 0, 2}, {0, 0, 10}});
  EXPECT_NEAR(road.Length(), 10, 1e-3f);
  for (float r : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) ExpectNear(road.PositionAt(r), {0, 0, 10 * r}, 1e-3f);
  ExpectNear(road.TangentAt(0.5f), {0, 0, 1}, 1e-4f, "tangent");
  ExpectNear(road.PositionAt(-1), {0, 0, 0}, 1e-6f, "clamped below");
  ExpectNear(road.PositionAt(3), {0, 0, 10}, 1e-6f, "clamped above");
  EXPECT_NEAR(road.PointRelativePosition(1), 0.2f, 1e-4f);
  EXPECT_NEAR(road.NearestRelativePosition({3, 5, 4}), 0.4f, 1e-4f);
}

TEST_F(SplineTest, CurvePassesThroughItsPointsAndTurnsSmoothly) {
  // A quarter circle of radius 10 sampled at five points.
  std::vector<Vec3> arc;
  for (int i = 0; i <= 4; ++i) {
    const float a = math::Pi / 2 * static_cast<float>(i) / 4;
    arc.push_back({10 - 10 * std::cos(a), 0, 10 * std::sin(a)});
  }
  Spline& road = Make(arc);
  EXPECT_NEAR(road.Length(), 10 * math::Pi / 2, 0.05f);
  for (int i = 0; i < road.PointCount(); ++i) {
    ExpectNear(road.PositionAt(road.PointRelativePosition(i)), arc[static_cast<size_t>(i)], 1e-3f, "through points");
  }
  // The ends head along the first and last chords (mirrored phantom points).
  ExpectNear(road.TangentAt(0), glm::normalize(arc[1] - arc[0]), 0.01f, "starts along the first chord");
  ExpectNear(road.TangentAt(1), glm::normalize(arc[4] - arc[3]), 0.01f, "ends along the last chord");
  // The middle of the arc, and points off the road project onto it radially.
  const Vec3 middle = road.PositionAt(0.5f);
  ExpectNear(middle, {10 - 10 * std::cos(math::Pi / 4), 0, 10 * std::sin(math::Pi / 4)}, 0.05f, "middle");
  const Vec3 outside = Vec3{10, 0, 0} + (middle - Vec3{10, 0, 0}) * 1.3f;
  EXPECT_NEAR(road.NearestRelativePosition(outside), 0.5f, 2e-3f);
  const Quat facing = road.RotationAt(0);
  ExpectNear(facing * Vec3{0, 0, 1}, road.TangentAt(0), 1e-4f, "rotation faces the tangent");
}

// A runner's nearest point, looked for near where she was the frame before, matches the
// search over the whole curve as she goes along a long winding road, and the answer does
// not hang on a hint a few segments off.
TEST_F(SplineTest, NearestPointFromTheLastOneMatchesTheWholeSearch) {
  std::vector<Vec3> winding;
  for (int i = 0; i <= 60; ++i) {
    const float z = 10.0f * static_cast<float>(i);
    winding.push_back({8 * std::sin(z / 40), 0, z});
  }
  Spline& road = Make(winding);
  float last = 0;
  for (int frame = 0; frame <= 3000; ++frame) {
    const float t = static_cast<float>(frame) / 3000;
    const Vec3 runner = road.PositionAt(t) + Vec3{1.5f * std::sin(static_cast<float>(frame) / 50), 0.3f, 0};
    last = road.NearestRelativePosition(runner, last);
    ASSERT_NEAR(last, road.NearestRelativePosition(runner), 1e-5f) << "frame " << frame;
  }
  const Vec3 there = road.PositionAt(0.5f);
  EXPECT_NEAR(road.NearestRelativePosition(there, 0.47f), 0.5f, 1e-4f) << "a hint a few segments behind";
  EXPECT_NEAR(road.NearestRelativePosition(there, 0.53f), 0.5f, 1e-4f) << "a hint a few segments ahead";
  EXPECT_NEAR(road.NearestRelativePosition(road.PositionAt(1), 2.0f), 1.0f, 1e-4f) << "a hint past the end";
  EXPECT_NEAR(road.NearestRelativePosition(road.PositionAt(0), -1.0f), 0.0f, 1e-4f) << "a hint before the start";
}

// The search over the whole curve passes over segments that cannot hold the answer; on a
// road that winds back past itself it must still find the nearest point of all, not the
// nearest of the stretch first met: checked against walks begun at every control point.
TEST_F(SplineTest, NearestPointOfAWholeRoadThatComesBackPastItselfIsTheNearestOfAll) {
  std::vector<Vec3> hairpins;  // three long legs 6 units apart, joined by tight turns
  for (int leg = 0; leg < 3; ++leg) {
    for (int i = 0; i <= 12; ++i) {
      const float z = 10.0f * static_cast<float>(leg % 2 == 0 ? i : 12 - i);
      hairpins.push_back({6.0f * static_cast<float>(leg) + 0.5f * std::sin(z / 7), 0.1f * static_cast<float>(leg), z});
    }
  }
  Spline& road = Make(hairpins);
  const auto gap = [&](const Vec3& at, float relative) { return glm::length(road.PositionAt(relative) - at); };
  int checked = 0;
  for (float x = -4; x <= 16; x += 1.3f) {
    for (float z = -5; z <= 125; z += 3.7f) {
      const Vec3 at{x, 0.5f, z};
      float nearest = INFINITY;
      for (int i = 0; i < road.PointCount(); ++i) nearest = std::min(nearest, gap(at, road.NearestRelativePosition(at, road.PointRelativePosition(i))));
      ASSERT_NEAR(gap(at, road.NearestRelativePosition(at)), nearest, 1e-3f) << "at " << x << ", " << z;
      ++checked;
    }
  }
  EXPECT_GT(checked, 400);
  // Beside the start of the last leg, two legs along the road from the first one.
  EXPECT_GT(road.NearestRelativePosition({12.5f, 0, 0}), 0.6f);
  EXPECT_LT(road.NearestRelativePosition({-0.5f, 0, 0}), 0.1f);
}

TEST_F(SplineTest, PointsFollowTheObjectsPlacement) {
  Spline& road = Make({{0, 0, 0}, {0, 0, 5}}, {3, 1, 0});
  ExpectNear(road.PositionAt(1), {3, 1, 5}, 1e-4f, "points are in the object's space");
  road.Owner().SetEulerAngles({0, 90, 0});
  ExpectNear(road.PositionAt(1), {8, 1, 0}, 1e-4f, "the table follows a turn");
  ExpectNear(road.TangentAt(0.5f), {1, 0, 0}, 1e-4f);
  road.SetWorldPoints({{0, 0, 0}, {0, 0, 7}});
  ExpectNear(road.PointPosition(1), {0, 0, 7}, 1e-4f, "world points go through the placement");
  EXPECT_NEAR(road.Length(), 7, 1e-3f);
}

TEST_F(SplineTest, DegenerateSplinesStayFinite) {
  Spline& none = Make({}, {1, 2, 3});
  EXPECT_FLOAT_EQ(none.Length(), 0);
  ExpectNear(none.PositionAt(0.5f), {1, 2, 3}, 1e-6f, "no points: the object's position");
  EXPECT_FLOAT_EQ(none.NearestRelativePosition({9, 9, 9}), 0);
  Spline& one = Make({{4, 0, 0}});
  ExpectNear(one.PositionAt(0.7f), {4, 0, 0}, 1e-6f);
  ExpectNear(one.TangentAt(0.7f), {0, 0, 1}, 1e-6f, "no direction: the object's forward");
  Spline& repeated = Make({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}});
  EXPECT_NEAR(repeated.Length(), 4, 1e-3f);
  EXPECT_TRUE(std::isfinite(repeated.PositionAt(0.3f).z));
  ExpectNear(repeated.PositionAt(0.5f), {0, 0, 2}, 1e-3f);
}

TEST_F(SplineTest, ConnectionsJoinPointsOfDifferentSplines) {
  Spline& a = Make({{0, 0, 0}, {0, 0, 10}});
  Spline& b = Make({{0, 0, 10}, {-5, 0, 20}});
  Spline& c = Make({{0, 0, 10}, {5, 0, 20}});
  EXPECT_FALSE(SplineConnection::Create({a.Point(1)})) << "one point joins nothing";
  EXPECT_FALSE(SplineConnection::Create({a.Point(1), a.Point(7)})) << "invalid points are skipped";
  EXPECT_FALSE(SplineConnection::Create({a.Point(1), a.Point(1)})) << "a point joins itself once";
  auto fork = SplineConnection::Create({a.Point(1), b.Point(0), c.Point(0)});
  ASSERT_TRUE(fork);
  EXPECT_EQ(fork->Points().size(), 3u);
  EXPECT_EQ(a.ConnectionAt(1), fork.get());
  EXPECT_EQ(a.Point(1).Connection(), fork.get());
  EXPECT_EQ(a.ConnectedPoints(), std::vector<int>{1});
  EXPECT_TRUE(a.Point(1).IsLast());
  EXPECT_EQ(b.Point(0).Next(), b.Point(1));
  EXPECT_FALSE(a.Point(1).Next().IsValid());
  ExpectNear(c.Point(1).Position(), {5, 0, 20}, 1e-6f);
  // Joining an already connected point adds the others to its connection.
  auto same = SplineConnection::Create({c.Point(0), c.Point(1)});
  EXPECT_EQ(same, fork);
  EXPECT_EQ(fork->Points(), (std::vector<ControlPoint>{a.Point(1), b.Point(0), c.Point(0), c.Point(1)}));
  // A destroyed spline drops out; the connection lives on with the others.
  b.Owner().Destroy();
  engine.Tick(0.02f);
  EXPECT_EQ(fork->Points(), (std::vector<ControlPoint>{a.Point(1), c.Point(0), c.Point(1)}));
}

}  // namespace
}  // namespace lv
