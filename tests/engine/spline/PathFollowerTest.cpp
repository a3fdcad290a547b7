// The path follower: speed in game time, relative position, refresh, spline switches,
// stopping at the end and taking connections through a selector.
#include "engine/spline/PathFollower.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/spline/ConnectionSelector.h"

namespace lv {
namespace {

// Followers run along splines in a real engine at a fixed frame of 0.02 s, so the distance
// expected is speed times frames times 0.02, scaled by the time scale. The fixture builds roads
// and runs frames, a selector with a preset answer steers the follower at connections, and a probe
// reads a position from inside the physics step. Setting a relative position only stores it; the
// object moves at Refresh or in a later tick.
constexpr float kFrame = 0.02f;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Always answers with a fixed point, and counts how often it was asked.
class FixedSelector : public ConnectionSelector {
 public:
  // Keeps the point the follower was passing, so a test can check where it was asked as well as
  // how often.
  ControlPoint SelectPoint(PathFollower&, const SplineConnection&, const ControlPoint& current) override {
    ++asked;
    lastCurrent = current;
    return answer;
  }
  ControlPoint answer;
  ControlPoint lastCurrent;
  int asked = 0;
};

// Records where an object stands during the first physics step.
class PhysicsStepProbe : public Component {
 public:
  explicit PhysicsStepProbe(SceneObject* watched) : watched_(watched) {}
  void OnPhysicsStep() override {
    // Later steps are only counted, so the position kept is the one seen before any further frame
    // could correct it.
    if (steps++ == 0) firstStep = watched_->Position();
  }
  // Starts at a point off the tested road, so a step that never ran cannot pass for a correct
  // position.
  Vec3 firstStep{-1};
  int steps = 0;

 private:
  SceneObject* watched_;
};

class PathFollowerTest : public ::testing::Test {
 protected:
  // Each call creates a new object; the engine owns it, and the reference is good until that
  // object is destroyed.
  Spline& Road(std::vector<Vec3> points) { return engine.CreateObject("Road").AddComponent<Spline>(std::move(points)); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  Engine engine;
};

TEST_F(PathFollowerTest, HelloWorldRunsAtItsSpeedInGameTime) {
  Spline& road = Road({{0, 0, 0}, {0, 0, 20}});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&road);
  follower.SetSpeed(4);
  Run(50);  // one game second
  // 4 units a second for 50 × 0.02 s is 4 units, which is 0.2 of the 20-unit road.
  EXPECT_NEAR(follower.Distance(), 4, 1e-3f);
  EXPECT_NEAR(follower.RelativePosition(), 0.2f, 1e-4f);
  ExpectNear(runner.Position(), {0, 0, 4}, 1e-3f);
  engine.GetTime().SetTimeScale(0.5f);
  Run(50);
  // One more second of frames counts as half a second of game time: 4 + 4 × 0.5 = 6.
  EXPECT_NEAR(follower.Distance(), 6, 1e-3f) << "half speed at time scale 0.5";
  engine.GetTime().SetTimeScale(0);
  Run(10);
  EXPECT_NEAR(follower.Distance(), 6, 1e-3f) << "frozen at time scale 0";
}

TEST_F(PathFollowerTest, FacesAlongTheRoadAndStopsAtTheEnd) {
  Spline& road = Road({{0, 0, 0}, {10, 0, 0}});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&road);
  int ends = 0;
  const Subscription endsListener = follower.OnEndReached.Subscribe(&ends, [&] { ++ends; });
  follower.SetSpeed(6);
  Run(1);
  ExpectNear(runner.Forward(), {1, 0, 0}, 1e-4f, "turned along +x");
  // At 0.12 units a frame the 10 units take 84 frames, so the follower stands at the end for over
  // a hundred more. That is what shows the event is not raised again each frame.
  Run(200);
  EXPECT_FLOAT_EQ(follower.RelativePosition(), 1);
  EXPECT_TRUE(follower.IsAtEnd());
  EXPECT_EQ(ends, 1) << "raised once on arrival";
  ExpectNear(runner.Position(), {10, 0, 0}, 1e-4f);
  follower.SetSpeed(-5);
  Run(50);
  // One second at -5 from the end at 10 leaves 5.
  EXPECT_NEAR(follower.Distance(), 5, 1e-3f) << "runs backwards with a negative speed";
  EXPECT_FALSE(follower.IsAtEnd());
}

TEST_F(PathFollowerTest, SetRelativePositionAndRefreshMovesAtOnce) {
  Spline& first = Road({{0, 0, 0}, {0, 0, 10}});
  Spline& second = Road({{3, 0, 0}, {3, 0, 30}});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&first);
  follower.SetRelativePosition(0.5f);
  ExpectNear(runner.Position(), {0, 0, 0}, 1e-6f, "not moved before a refresh");
  follower.Refresh();
  ExpectNear(runner.Position(), {0, 0, 5}, 1e-4f);
  // Switching splines at the nearest point keeps the world position along the road.
  follower.SetSpline(&second);
  // The runner is at z = 5, and the nearest point of the second road is also at z = 5, now 5 of 30
  // units along. Keeping the old 0.5 would have thrown it forward to z = 15.
  follower.SetRelativePosition(second.NearestRelativePosition(runner.Position()));
  follower.Refresh();
  ExpectNear(runner.Position(), {3, 0, 5}, 1e-3f);
  EXPECT_NEAR(follower.RelativePosition(), 5.0f / 30, 1e-4f);
  follower.SetRelativePosition(7);
  EXPECT_FLOAT_EQ(follower.RelativePosition(), 1) << "clamped";
  EXPECT_EQ(follower.GetSpline(), &second);
}

TEST_F(PathFollowerTest, WithoutASelectorHandsOverAtTheEndOfASpline) {
  Spline& a = Road({{0, 0, 0}, {0, 0, 5}});
  Spline& b = Road({{0, 0, 5}, {0, 0, 15}});
  // Joins the end of one road to the start of the other at the same place, so the handover causes
  // no jump.
  SplineConnection::Create({a.Point(1), b.Point(0)});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&a);
  Spline* changedTo = nullptr;
  const Subscription changedToListener = follower.OnSplineChanged.Subscribe(&changedTo, [&](Spline* s) { changedTo = s; });
  follower.SetSpeed(10);
  Run(40);  // 0.8 s: 8 units, 3 of them on the second spline
  EXPECT_EQ(follower.GetSpline(), &b);
  EXPECT_EQ(changedTo, &b);
  EXPECT_NEAR(follower.Distance(), 3, 1e-3f) << "the travel left over carries on";
  ExpectNear(runner.Position(), {0, 0, 8}, 1e-3f);
  EXPECT_FALSE(follower.IsAtEnd());
}

TEST_F(PathFollowerTest, SelectorChoosesTheBranchAtAFork) {
  Spline& trunk = Road({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  Spline& left = Road({{0, 0, 5}, {-5, 0, 15}});
  SplineConnection::Create({trunk.Point(1), left.Point(0)});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&trunk);
  FixedSelector& selector = runner.AddComponent<FixedSelector>();
  // This point belongs to the connection, so the follower accepts it and changes to its spline.
  selector.answer = left.Point(0);
  follower.SetSpeed(10);
  Run(1);  // the first frame finds the selector on the object
  // Thirty frames in all cover 6 units: 5 along the trunk to the fork, then 1 on the left branch.
  Run(29);
  EXPECT_EQ(selector.asked, 1) << "asked once, when passing the connected point";
  EXPECT_EQ(selector.lastCurrent, trunk.Point(1));
  EXPECT_EQ(follower.GetSpline(), &left);
  EXPECT_NEAR(follower.Distance(), 1, 1e-3f);
}

TEST_F(PathFollowerTest, AnAnswerOutsideTheConnectionKeepsTheSpline) {
  Spline& trunk = Road({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  Spline& branch = Road({{0, 0, 5}, {5, 0, 15}});
  Spline& stranger = Road({{9, 0, 0}, {9, 0, 9}});
  SplineConnection::Create({trunk.Point(1), branch.Point(0)});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&trunk);
  FixedSelector& selector = runner.AddComponent<FixedSelector>();
  // Handed over directly, so the follower need not find it on the object during its first frame.
  follower.SetSelector(&selector);
  // The stranger's point is valid in itself but is not part of the connection being passed.
  selector.answer = stranger.Point(0);
  follower.SetSpeed(10);
  Run(30);
  EXPECT_EQ(selector.asked, 1);
  EXPECT_EQ(follower.GetSpline(), &trunk);
  // All 6 units were travelled on the trunk, so the refused answer cost no distance at the fork.
  EXPECT_NEAR(follower.Distance(), 6, 1e-3f);
}

TEST_F(PathFollowerTest, ADestroyedSplineLeavesTheFollowerStill) {
  Spline& road = Road({{0, 0, 0}, {0, 0, 10}});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&road);
  follower.SetSpeed(5);
  Run(10);
  const Vec3 before = runner.Position();
  road.Owner().Destroy();
  Run(10);
  EXPECT_EQ(follower.GetSpline(), nullptr);
  // The tolerance is two frames of travel at 0.1 units each; a follower still running for the ten
  // frames would be a full unit away.
  ExpectNear(runner.Position(), before, 0.2f);
  // Without a spline the relative position reads 0, although the object stays where it was.
  EXPECT_FLOAT_EQ(follower.RelativePosition(), 0);
}

TEST_F(PathFollowerTest, StandsOnItsSplineBeforeTheFirstPhysicsStep) {
  Spline& road = Road({{0, 0, 0}, {0, 0, 10}});
  SceneObject& runner = engine.CreateObject("Runner");
  PathFollower& follower = runner.AddComponent<PathFollower>(&road);
  // No Refresh follows, so the runner is still at the origin and the tick itself has to place it
  // before physics runs.
  follower.SetRelativePosition(0.5f);
  PhysicsStepProbe& probe = engine.CreateObject("Probe").AddComponent<PhysicsStepProbe>(&runner);
  engine.Tick(kFrame);
  // The frame must contain exactly one physics step, or the recorded position would not be that of
  // the first frame.
  ASSERT_EQ(probe.steps, 1);
  ExpectNear(probe.firstStep, {0, 0, 5}, 1e-4f);
}

}  // namespace
}  // namespace lv
