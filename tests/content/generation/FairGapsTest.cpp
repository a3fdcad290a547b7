// The fairness rule: a row of hazards leaves every open gap at least the veil's width plus
// the margin, pick-ups beside a row stand clear inside such a gap, holes just beyond a ramp
// are flown over — and every authored level and its fork's branches keep it.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/format/LevelData.h"
#include "content/generation/FairGaps.h"

namespace lv {
namespace {

// `x` is the centre of the item, so a width of 2 at 1.5 covers 0.5 to 2.5. Fields not set here
// keep LevelItem's defaults.
LevelItem Item(LevelItemType type, float at, float x, float width = 1.5f) {
  LevelItem item;
  item.type = type;
  item.at = at;
  item.x = x;
  item.width = width;
  return item;
}

// A single section 40 long and 5 wide, so x runs from -2.5 to 2.5. The name matters, as the faults
// are searched for it.
LevelData Road(std::vector<LevelItem> items) {
  LevelData road;
  road.name = "test";
  road.roadWidth = 5;
  road.road = {RoadSection{40}};
  road.items = std::move(items);
  return road;
}

TEST(FairGapsTest, RowsAreJudgedByTheirGapsAndThePickUpsBesideThem) {
  using T = LevelItemType;
  const FairnessRule rule;  // gap 1.3
  struct Case {
    const char* what;
    std::vector<LevelItem> items;
    const char* fault;  // a fragment of the fault, "" when fair
  };
  // A post 2 wide at 1.5 leaves 3 units free on its left, and a pick-up at 0.2 is only 0.3 from
  // its edge. The sliver case leaves 0.6, 0.8 and 0.2, all under the rule's gap. Posts 3 apart are
  // judged singly, each leaving 2.95 on its open side; the 0.05 strip at the road's edge raises no
  // fault.
  const std::vector<Case> cases{
      {"an open road", {Item(T::Pickup, 10, 0)}, ""},
      {"a post at the edge, wide gap", {Item(T::Obstacle, 10, 1.5f, 2), Item(T::Pickup, 10, -1.2f)}, ""},
      {"a centre gap of 0.4", {Item(T::Obstacle, 10, -1.45f, 2), Item(T::Obstacle, 10, 1.45f, 2)}, "narrower"},
      {"a sliver beside a post", {Item(T::Obstacle, 10, 1.9f, 0.8f), Item(T::Obstacle, 10, -0.6f, 2.6f)}, "narrower"},
      {"a closed road", {Item(T::Hole, 10, 0, 5)}, "closes the whole road"},
      {"a pick-up on a post's edge", {Item(T::Obstacle, 10, 1.5f, 2), Item(T::Pickup, 10.5f, 0.2f)}, "pick-up"},
      {"a pick-up well before the row", {Item(T::Obstacle, 10, 1.5f, 2), Item(T::Pickup, 7, 1.5f)}, ""},
      {"hazards 1 apart make one row", {Item(T::Obstacle, 10, -1.45f, 2), Item(T::Obstacle, 11, 1.45f, 2)}, "narrower"},
      {"hazards 3 apart are two rows", {Item(T::Obstacle, 10, -1.45f, 2), Item(T::Obstacle, 13, 1.45f, 2)}, ""},
      {"a pit under a flight", {Item(T::Ramp, 10, 0), Item(T::Hole, 14.5f, 0, 5), Item(T::Hole, 16, 0, 5)}, ""},
      {"a pit beyond the flight", {Item(T::Ramp, 10, 0), Item(T::Hole, 25, 0, 5)}, "closes the whole road"},
  };
  for (const Case& c : cases) {
    const std::string fault = FindUnfairGap(Road(c.items), rule);
    // Fair cases need a comparison of their own: searching for an empty fragment succeeds in any
    // string and would let every fault through.
    if (std::string(c.fault).empty()) {
      EXPECT_EQ(fault, "") << c.what;
    } else {
      EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
      EXPECT_NE(fault.find("test"), std::string::npos) << fault;
    }
  }
}

TEST(FairGapsTest, EveryAuthoredLevelAndEveryBranchIsFair) {
  const FairnessRule rule;
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LV_SOURCE_DIR) + "/content/levels")) {
    const std::string name = entry.path().filename().string();
    // levels.json starts with "level" too, so the prefix test alone would let it in.
    if (name.rfind("level", 0) != 0 || name == "levels.json") continue;
    std::string error;
    auto level = LoadLevelData(entry.path().string(), error);
    // Has to stop the test on failure, since the level is dereferenced right after.
    ASSERT_TRUE(level) << error;
    ++levels;
    EXPECT_EQ(FindUnfairGap(*level, rule), "");
    if (!level->fork) continue;
    for (const auto* branch : {&level->fork->left, &level->fork->right}) {
      // The branch is judged as a level of its own: same name, width and rule, but with the
      // branch's items in place of the shared ones. Their positions count from the branch's start,
      // which leaves the distances between them, and so the rows, unchanged.
      LevelData road = *level;
      road.items = *branch;
      EXPECT_EQ(FindUnfairGap(road, rule), "") << name;
    }
  }
  // Guards against a wrong folder or filter, where the loop would check nothing and still pass.
  EXPECT_EQ(levels, 10);
}

}  // namespace
}  // namespace lv
