#include <gtest/gtest.h>

#include "game/autopilot/AutopilotPolicy.h"

namespace lv {
namespace {

using Kind = RoadThing::Kind;

TEST(AutopilotPolicyTest, GoesForPickupsAndAroundHazards) {
  AutopilotPolicy policy;
  struct Case {
    const char* what;
    std::vector<RoadThing> things;
    float from, to;  // the chosen offset lies in [from, to]
  };
  const Case cases[] = {
      {"a pick-up on the right", {{Kind::Pickup, 5, 1.5f}}, 1.3f, 1.7f},
      {"an obstacle in the middle", {{Kind::Obstacle, 5, 0, 1.5f}}, -2, 2},
      {"a hole on the left next to a pick-up", {{Kind::Hole, 5, -1.5f, 1.2f}, {Kind::Pickup, 5, -1.2f}}, -0.35f, 2},
      {"nothing ahead keeps the line", {{Kind::Pickup, 40, 2}}, -0.01f, 0.01f},
  };
  for (const Case& c : cases) {
    const float x = policy.Choose(0, 0, 5, c.things);
    EXPECT_GE(x, c.from) << c.what;
    EXPECT_LE(x, c.to) << c.what;
    for (const RoadThing& t : c.things)
      if (t.kind != Kind::Pickup) {
        EXPECT_GE(std::abs(x - t.across), t.width / 2) << c.what;
      }
  }
}

TEST(AutopilotPolicyTest, SeekingHolesAimsAtTheNextHole) {
  AutopilotPolicy policy;
  policy.goal = AutopilotPolicy::Goal::SeekHoles;
  const std::vector<RoadThing> things{{Kind::Hole, 2, 1.8f}, {Kind::Hole, 30, -1.0f}, {Kind::Hole, 20, 1.0f}};
  EXPECT_FLOAT_EQ(policy.Choose(5, 0, 5, things), 1.0f);
  EXPECT_FLOAT_EQ(policy.Choose(0, 0, 5, things), 1.8f);
}

}  // namespace
}  // namespace lv
