// The ballistic launch and its drawn path.
#include "game/core/KinematicEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lv {
namespace {

TEST(KinematicEquationsTest, LaunchOverAnApex) {
  const auto launch = KinematicEquations::CalculateLaunchData({0, 0, 0}, {10, 0, 0}, 5, -10);
  EXPECT_NEAR(launch.TimeToTarget, 2, 1e-6f) << "one second up, one down";
  EXPECT_NEAR(launch.InitialVelocity.x, 5, 1e-5f);
  EXPECT_NEAR(launch.InitialVelocity.y, 10, 1e-5f);
  EXPECT_NEAR(launch.InitialVelocity.z, 0, 1e-6f);
  EXPECT_EQ(launch.ToString(), "Initial velocity: (5.00, 10.00, 0.00) Time: 2");
  // To a lower destination along z: the fall takes longer than the rise.
  const auto down = KinematicEquations::CalculateLaunchData({0, 5, 0}, {0, 0, 9}, 5, -10);
  EXPECT_NEAR(down.TimeToTarget, 1 + std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(down.InitialVelocity.z, 9 / (1 + std::sqrt(2.0f)), 1e-4f);
}

TEST(KinematicEquationsTest, ImpossibleLaunchIsNotANumber) {
  // The destination above the apex: no real flight time, and no check is made.
  const auto launch = KinematicEquations::CalculateLaunchData({0, 0, 0}, {1, 9, 0}, 5, -10);
  EXPECT_TRUE(std::isnan(launch.TimeToTarget));
}

TEST(KinematicEquationsTest, DrawPathEndsAtTheDestination) {
  const Vec3 origin{0, 0, 0};
  const auto launch = KinematicEquations::CalculateLaunchData(origin, {10, 0, 0}, 5, -10);
  std::vector<std::pair<Vec3, Vec3>> lines;
  KinematicEquations::DrawPath(launch, origin, -10, 4, [&](const Vec3& a, const Vec3& b) { lines.emplace_back(a, b); });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].first, origin);
  EXPECT_NEAR(lines[1].second.y, 5, 1e-5f) << "the apex at half time";
  EXPECT_NEAR(lines[3].second.x, 10, 1e-5f);
  EXPECT_NEAR(lines[3].second.y, 0, 1e-5f);
  EXPECT_EQ(lines[2].first, lines[1].second) << "joined end to start";
  KinematicEquations::DrawPath(launch, origin, -10, 4);  // the game's call: draws nothing
}

}  // namespace
}  // namespace lv
