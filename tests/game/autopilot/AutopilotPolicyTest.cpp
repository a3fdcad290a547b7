/*
 * Pins the offset across the road that the policy picks for a given position, current offset and
 * set of things ahead. A table of small roads checks that pick-ups attract and hazards are
 * cleared, and a generated road then runs the plain call beside the one that works on a
 * PreparedRoad with index bounds. Both calls must return the identical float, since the prepared
 * form may change the cost of a choice but not its result. The last test switches the goal, after
 * which holes are targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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
  // Each thing lists kind, along, across and, for hazards, width. In the third case the hole spans
  // -2.1 to -0.9 and the pick-up at -1.2 lies inside it, so the policy must give it up and stay
  // right of -0.35.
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
        // Holds for either side of the hazard: an obstacle 1.5 wide at 0 rules out offsets closer
        // than 0.75.
        EXPECT_GE(std::abs(x - t.across), t.width / 2) << c.what;
      }
  }
}

// A prepared road gives exactly the choices of the plain call, frame after frame along a
// road crowded with pick-ups and hazards, for every stretch the autopilot hands it.
TEST(AutopilotPolicyTest, APreparedRoadChoosesExactlyAsThePlainCall) {
  AutopilotPolicy policy;
  std::vector<RoadThing> things;
  uint32_t seed = 12345;
  const auto next = [&](float lo, float hi) {
    // Unsigned arithmetic wraps by definition, so the fixed seed gives the same road on every run.
    // Dropping 8 bits leaves 24, which a float holds exactly, and the quotient stays below 1.
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int k = 0; k < 300; ++k) {
    const float pick = next(0, 1);
    const Kind kind = pick < 0.6f ? Kind::Pickup : pick < 0.85f ? Kind::Obstacle : pick < 0.95f ? Kind::Hole : Kind::Ramp;
    // Braced initialisers are evaluated left to right, which fixes the order of the three draws.
    things.push_back({kind, next(0, 400), next(-2.5f, 2.5f), next(0.5f, 2), kind == Kind::Pickup ? 1 + k % 3 : 0});
  }
  const PreparedRoad road(policy, 5, things);
  ASSERT_TRUE(std::is_sorted(road.Things().begin(), road.Things().end(),
                             [](const RoadThing& a, const RoadThing& b) { return a.along < b.along; }));
  int differentStretches = 0;
  float across = 0;
  for (float along = -5; along < 410; along += 0.37f) {
    const size_t first = road.FirstFrom(along - policy.behind);
    // The max keeps end - first from wrapping round in size_t if the far bound ever came out
    // before the near one.
    const size_t end = std::max(first, road.FirstFrom(along + policy.lookAhead + 0.01f));
    const std::span<const RoadThing> stretch = road.Things().subspan(first, end - first);
    const float plain = policy.Choose(along, across, 5, stretch);
    EXPECT_EQ(policy.Choose(along, across, road, first, end), plain) << "at " << along;
    if (plain != across) ++differentStretches;
    // The offset moves at most 0.3 a frame towards the choice, so a choice of 2 from 0 gives 0.3.
    // Both calls start from this same offset, so the next frame compares them on equal terms.
    across += std::clamp(plain - across, -0.3f, 0.3f);
  }
  // Without this the equality above could hold trivially on a road that never calls for a turn;
  // the loop runs some 1,120 frames.
  EXPECT_GT(differentStretches, 100) << "the road makes her steer";

  // Prepared for one margin and asked with another, it still chooses as the plain call.
  policy.edgeMargin = 1;
  EXPECT_EQ(policy.Choose(50, 0, road, 0, road.Things().size()), policy.Choose(50, 0, 5, road.Things()));
  // The margin stays at 1, so the road now differs from the policy in both margin and goal.
  policy.goal = AutopilotPolicy::Goal::SeekHoles;
  EXPECT_EQ(policy.Choose(50, 0, road, 0, road.Things().size()), policy.Choose(50, 0, 5, road.Things()));
}

TEST(AutopilotPolicyTest, SeekingHolesAimsAtTheNextHole) {
  AutopilotPolicy policy;
  policy.goal = AutopilotPolicy::Goal::SeekHoles;
  const std::vector<RoadThing> things{{Kind::Hole, 2, 1.8f}, {Kind::Hole, 30, -1.0f}, {Kind::Hole, 20, 1.0f}};
  // From 5 the hole at 2 is already passed, and 20 is nearer than 30 although it is listed last,
  // so the list needs no sorting.
  EXPECT_FLOAT_EQ(policy.Choose(5, 0, 5, things), 1.0f);
  EXPECT_FLOAT_EQ(policy.Choose(0, 0, 5, things), 1.8f);
}

}  // namespace
}  // namespace lv
