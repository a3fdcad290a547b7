// Choosing the branch at a road fork from the player's side, and joining authored pairs.
#include "game/generation/CustomConnectSelector.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/spline/PathFollower.h"
#include "game/generation/ConnectionsCreater.h"

namespace lv {
namespace {

// Lays out a trunk and two branches as splines, places a player beside them and checks which point
// the road continues on. Most tests ask the selector directly through Select; one lets a
// PathFollower drive through a junction built by ConnectionsCreater. The choice rests on the
// points in the connection and on which side of the road the player stands, so each test varies
// just those two.
class CustomConnectSelectorTest : public ::testing::Test {
 protected:
  Spline& Road(std::vector<Vec3> points) { return engine.CreateObject("Road").AddComponent<Spline>(std::move(points)); }
  ControlPoint Select(const SplineConnection& connection, const ControlPoint& current) {
    return selector.SelectPoint(follower, connection, current);
  }

  // Must stay the first member: the initialisers below create their objects in it, and members are
  // initialised in the order they are declared.
  Engine engine;
  SceneObject& player = engine.CreateObject("Player");
  SceneObject& carrier = engine.CreateObject("Target");
  PathFollower& follower = carrier.AddComponent<PathFollower>();
  CustomConnectSelector& selector = carrier.AddComponent<CustomConnectSelector>(&player);
  // A trunk along +z forking at z = 10 into a left (x -5) and a right (x +5) branch.
  Spline& trunk = Road({{0, 0, 0}, {0, 0, 10}});
  Spline& left = Road({{0, 0, 10}, {-5, 0, 20}});
  Spline& right = Road({{0, 0, 10}, {5, 0, 20}});
};

TEST_F(CustomConnectSelectorTest, HandOverTakesTheOnlyContinuingPoint) {
  Spline& next = Road({{0, 0, 10}, {0, 0, 30}});
  auto handOver = SplineConnection::Create({trunk.Point(1), next.Point(0)});
  // At x = -100 the player is far to the left, which would matter at a fork; with a single way on,
  // it must not.
  player.SetPosition({-100, 0, 0});  // far off: not looked at
  EXPECT_EQ(Select(*handOver, trunk.Point(1)), next.Point(0));
}

TEST_F(CustomConnectSelectorTest, ForkFollowsTheSideThePlayerSteeredTo) {
  // The right branch is listed before the left, so a selector that simply took the first candidate
  // would fail the first check.
  auto fork = SplineConnection::Create({trunk.Point(1), right.Point(0), left.Point(0)});
  player.SetPosition({-1, 0, 9});  // steered left of the road: side > 0
  EXPECT_EQ(Select(*fork, trunk.Point(1)), left.Point(0));
  player.SetPosition({1, 0, 9});  // steered right
  EXPECT_EQ(Select(*fork, trunk.Point(1)), right.Point(0));
  player.SetPosition({0, 0, 9});  // on the road: side 0 counts as right
  EXPECT_EQ(Select(*fork, trunk.Point(1)), right.Point(0));
}

TEST_F(CustomConnectSelectorTest, NoQualifyingBranchIsChosenAtRandom) {
  Spline& farRight = Road({{0, 0, 10}, {9, 0, 20}});
  auto fork = SplineConnection::Create({trunk.Point(1), right.Point(0), farRight.Point(0)});
  player.SetPosition({-1, 0, 9});  // left of the road, both branches head right
  int rightCount = 0, farCount = 0;
  // Two equally likely branches give about 100 picks each, with a spread of about 7, so the bound
  // of 40 fails only if the choice is badly lopsided.
  for (int i = 0; i < 200; ++i) {
    const ControlPoint chosen = Select(*fork, trunk.Point(1));
    rightCount += chosen == right.Point(0);
    farCount += chosen == farRight.Point(0);
  }
  // Every draw lands on one of the two branches; the current point is never returned while there
  // is a way on.
  EXPECT_EQ(rightCount + farCount, 200);
  EXPECT_GT(rightCount, 40);
  EXPECT_GT(farCount, 40);
}

TEST_F(CustomConnectSelectorTest, NoCandidateKeepsTheCurrentPointAndSaysSo) {
  Spline& other = Road({{3, 0, 0}, {3, 0, 10}});
  // The other road joins with its end, not its start, so there is nothing to continue onto.
  auto deadEnd = SplineConnection::Create({trunk.Point(1), other.Point(1)});
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.text);
  });
  EXPECT_EQ(Select(*deadEnd, trunk.Point(1)), trunk.Point(1));
  // The sink writes to a local vector by reference, so it has to be removed before that vector
  // goes out of scope.
  Log::RemoveSink(sink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CustomConnectSelector"), std::string::npos) << errors[0];
}

TEST_F(CustomConnectSelectorTest, FollowerTakesTheLeftBranchAtTheFork) {
  SceneObject& fork = engine.CreateObject("Fork");
  fork.AddComponent<ConnectionsCreater>(std::vector<Connection>{{trunk.Point(1), left.Point(0)},
                                                                 {trunk.Point(1), right.Point(0)}});
  // Two pairs sharing the trunk's end make one junction of three points.
  ASSERT_NE(trunk.ConnectionAt(1), nullptr);
  EXPECT_EQ(trunk.ConnectionAt(1)->Points(), (std::vector<ControlPoint>{trunk.Point(1), left.Point(0), right.Point(0)}));
  player.SetPosition({-2, 0, 0});
  follower.SetSpline(&trunk);
  follower.SetSpeed(10);
  // 75 ticks of 0.02 s at speed 10 make 15 units: 10 along the trunk and 5 into the branch. On a
  // straight left branch that is x of about -2.2, so the check against -1 leaves some slack.
  for (int i = 0; i < 75; ++i) engine.Tick(0.02f);  // 15 units
  EXPECT_EQ(follower.GetSpline(), &left);
  EXPECT_LT(carrier.Position().x, -1);
}

TEST_F(CustomConnectSelectorTest, ConnectionsCreaterWarnsAboutAnInvalidPair) {
  std::vector<std::string> warnings;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Warning) warnings.push_back(e.text);
  });
  // The first pair has an empty control point. It is reported by its index, 0, and must not keep
  // the second pair from being joined.
  engine.CreateObject("Joints").AddComponent<ConnectionsCreater>(
      std::vector<Connection>{{trunk.Point(1), ControlPoint{}}, {trunk.Point(1), left.Point(0)}});
  Log::RemoveSink(sink);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("connection 0"), std::string::npos) << warnings[0];
  EXPECT_NE(trunk.ConnectionAt(1), nullptr) << "the valid pair is still joined";
}

}  // namespace
}  // namespace lv
