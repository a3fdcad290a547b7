/*
 * Feeds hand-written JSON through the level reader, and section lists straight into the road
 * layout, to pin what both accept, refuse and compute. The reader tests pass text through one
 * helper that boils parsing and validation down to a single message, empty on success, so a case
 * can check both the filled level and the reported fault. Another test loads the level files from
 * the source tree, so editing that content can fail it. The layout tests skip JSON altogether and
 * check lengths, positions and headings along the built road.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "content/format/LevelData.h"
#include "content/format/RoadLayout.h"
#include "engine/core/Json.h"

namespace lv {
namespace {

// Yields "" on success, the parser's message when the text is not JSON, or else the first fault
// the reader collected. `out` keeps its old value only in the parse case; with reader faults it
// still receives whatever ReadLevelData returned.
std::string Read(const std::string& text, LevelData& out) {
  std::string error;
  auto json = json::Parse(text, "test.json", error);
  if (!json) return error;
  JsonReader reader(*json, "test.json");
  out = ReadLevelData(reader, "test");
  // Later faults are dropped, so a bad case has to make its expected fault the first one reported.
  return reader.Ok() ? "" : reader.Errors().front();
}

TEST(LevelDataTest, RowsExpandAndSectionsAddUp) {
  LevelData level;
  // The pick-up row includes its end: 2 to 8 in steps of 3 gives items at 2, 5 and 8, each with
  // the row's bonus. With the hole that makes four, the hole at index 3.
  ASSERT_EQ(Read(R"({"roadWidth": 4, "road": [{"length": 10}, {"length": 20, "turn": 90}],
                     "items": [{"type": "pickup", "at": 2, "to": 8, "step": 3, "bonus": 2},
                               {"type": "hole", "at": 25, "x": 1.5}]})", level), "");
  EXPECT_FLOAT_EQ(level.RoadLength(), 30);
  ASSERT_EQ(level.items.size(), 4u);
  EXPECT_FLOAT_EQ(level.items[2].at, 8);
  EXPECT_EQ(level.items[2].bonus, 2);
  EXPECT_EQ(level.items[3].type, LevelItemType::Hole);
}

TEST(LevelDataTest, AForkHoldsItsBranchesItems) {
  LevelData level;
  // The turns of 20 and -20 cancel, so the road is straight again from 60 on and the fork's
  // stretch from 70 to 110 lies wholly in the last section. Branch items are placed from the start
  // of their branch, which is why an item at 4 is valid in a fork at 70. The left row expands to
  // 4, 7 and 10.
  ASSERT_EQ(Read(R"({"road": [{"length": 30, "turn": 20}, {"length": 30, "turn": -20}, {"length": 100}],
                     "fork": {"at": 70, "length": 40, "spread": 4,
                              "left": [{"type": "pickup", "at": 4, "to": 10, "step": 3}],
                              "right": [{"type": "obstacle", "at": 20, "x": 1.5, "width": 2}]}})", level), "");
  ASSERT_TRUE(level.fork);
  EXPECT_FLOAT_EQ(level.fork->at, 70);
  EXPECT_EQ(level.fork->left.size(), 3u);
  ASSERT_EQ(level.fork->right.size(), 1u);
  EXPECT_EQ(level.fork->right[0].type, LevelItemType::Obstacle);
}

TEST(LevelDataTest, BadFieldsAreNamedWithTheirPath) {
  struct Case { const char* json; const char* expected; };
  // Each expectation is a fragment of the message, either the field's path or the telling words.
  // Among the fork cases, 95 + 40 runs past a road of 100, a first section turning 40 leaves the
  // fork on a road that is not straight ahead, and an item at 40 sits on the stretch from 20 to 60
  // that belongs to the branches.
  const Case cases[] = {
      {R"({"road": []})", "road"},
      {R"({"road": [{"length": 0}]})", "road[0].length"},
      {R"({"road": [{"length": 10}], "items": [{"type": "cake", "at": 1}]})", "items[0].type"},
      {R"({"road": [{"length": 10}], "items": [{"type": "pickup", "at": 11}]})", "items[0].at"},
      {R"({"road": [{"length": 10}], "items": [{"type": "pickup", "at": 1, "x": 9}]})", "items[0].x"},
      {R"({"road": [{"length": 10}], "items": [{"type": "pickup", "at": 1, "bonus": 6}]})", "items[0].bonus"},
      {R"({"road": [{"length": "far"}]})", "road[0].length"},
      {R"({"road": [{"length": 100}], "fork": {"at": 95, "length": 40}})", "fork.at"},
      {R"({"road": [{"length": 100}], "fork": {"at": 20, "length": 5}})", "fork.length"},
      {R"({"road": [{"length": 100}], "fork": {"at": 20, "length": 40, "spread": 1}})", "fork.spread"},
      {R"({"road": [{"length": 30, "turn": 40}, {"length": 100}], "fork": {"at": 50, "length": 40}})", "head straight"},
      {R"({"road": [{"length": 100}], "items": [{"type": "pickup", "at": 40}], "fork": {"at": 20, "length": 40}})",
       "give it to a branch"},
      {R"({"road": [{"length": 100}], "fork": {"at": 20, "length": 40, "left": [{"type": "pickup", "at": 50}]}})",
       "fork.left[0].at"},
  };
  for (const Case& c : cases) {
    LevelData level;
    const std::string error = Read(c.json, level);
    // The message must carry both the fault and the source label, so a fault can be traced to its
    // file as well as its field.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << " gave: " << error;
    EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  }
}

// One value out of its bounds must not exhaust memory or time: each is refused, named,
// before anything is built from it.
TEST(LevelDataTest, ValuesBeyondTheLimitsAreRefusedBeforeAnythingIsBuilt) {
  // 1001 sections of length 1 add up to only 1001, far below the length limit, so the section
  // count alone can trip. The second road does the reverse: 21 sections of 1000 are few enough but
  // add up to 21000, over 20000.
  std::string manySections = R"({"road": [)";
  for (int i = 0; i < 1001; ++i) manySections += std::string(i ? "," : "") + R"({"length": 1})";
  manySections += "]}";
  std::string longRoad = R"({"road": [)";
  for (int i = 0; i < 21; ++i) longRoad += std::string(i ? "," : "") + R"({"length": 1000})";
  longRoad += "]}";
  struct Case { std::string json; const char* expected; };
  // A step of 1e-7 over 10 units would ask for about 100 million items and is refused as a step. A
  // step of 0.1 gets past that check, but 0 to 1000 would still make 10001 items, so the row's end
  // is named instead.
  const Case cases[] = {
      {R"({"roadWidth": 3e38, "road": [{"length": 10}]})", "roadWidth"},
      {R"({"roadWidth": 1, "road": [{"length": 10}]})", "roadWidth"},
      {R"({"road": [{"length": 1e9}]})", "road[0].length"},
      {R"({"road": [{"length": 1e6}]})", "road[0].length"},
      {R"({"road": [{"length": 10, "rise": 1e6}]})", "road[0].rise"},
      {R"({"road": [{"length": 10, "turn": 1e30}]})", "road[0].turn"},
      {R"({"road": [{"length": 10}], "items": [{"type": "pickup", "at": 0, "to": 10, "step": 1e-7}]})",
       "items[0].step"},
      {R"({"road": [{"length": 1000}], "items": [{"type": "pickup", "at": 0, "to": 1000, "step": 0.1}]})",
       "items[0].to"},
      {R"({"roadWidth": 4, "road": [{"length": 10}], "items": [{"type": "obstacle", "at": 1, "width": 1e30}]})",
       "items[0].width"},
      {manySections, "more than 1000 sections"},
      {longRoad, "longer than 20000"},
  };
  for (const Case& c : cases) {
    LevelData level;
    const std::string error = Read(c.json, level);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json.substr(0, 120) << " gave: " << error;
    // Read fills the level even when faults were collected, so this shows that a refused row was
    // not expanded first.
    EXPECT_LE(level.items.size(), level_limits::kMaxItems);
  }
}

TEST(LevelDataTest, EveryShippedLevelLoads) {
  int count = 0;
  // Whatever lies in the folder besides levels.json has to load as a level, and it is counted even
  // if loading fails.
  for (const auto& entry : std::filesystem::directory_iterator(LV_SOURCE_DIR "/content/levels")) {
    if (entry.path().filename() == "levels.json") continue;
    std::string error;
    auto level = LoadLevelData(entry.path().string(), error);
    EXPECT_TRUE(level) << error;
    ++count;
  }
  // Keeps the test from passing on an empty folder; adding or removing a level means changing this
  // number.
  EXPECT_EQ(count, 10);
}

TEST(RoadLayoutTest, SectionsFarLongerThanTheSpacingAreBoundedNotOverflowed) {
  // 1e9 / 0.25 steps do not fit an int: the spacing widens instead, and the walk ends;
  // sections too long for float arithmetic are left out.
  for (const float length : {1e9f, 3e38f, std::numeric_limits<float>::infinity()}) {
    // The ordinary second section gives the layout a length above 0 even when the first one is
    // left out.
    const RoadLayout layout({RoadSection{length, 0, 0}, RoadSection{10, 30, 1}}, {0, 0, 0}, 0.25f);
    EXPECT_GT(layout.Length(), 0) << length;
    // isfinite rejects NaN as well as infinity, either of which overflowing arithmetic could leave
    // in a position.
    EXPECT_TRUE(std::isfinite(layout.At(5).position.z)) << length;
  }
}

TEST(RoadLayoutTest, HeadingZeroRunsAlongZAndPositiveTurnsGoRight) {
  // An arc's length is radius times angle, so 10 * pi / 2, about 15.71, over 90 degrees bends with
  // radius 10. With the straight 10 before it the road is about 25.71 long.
  RoadLayout layout({{10, 0, 0}, {10 * 3.14159265f / 2, 90, 0}});
  EXPECT_NEAR(layout.Length(), 10 + 5 * 3.14159265f, 0.05f);
  RoadFrame start = layout.At(0);
  EXPECT_NEAR(start.forward.z, 1, 1e-5f);
  EXPECT_NEAR(start.right.x, 1, 1e-5f);
  RoadFrame end = layout.At(layout.Length());
  // A quarter circle of radius 10 to the right ends 10 right and 10 further on.
  EXPECT_NEAR(end.position.x, 10, 0.1f);
  EXPECT_NEAR(end.position.z, 20, 0.1f);
  EXPECT_NEAR(end.forward.x, 1, 1e-3f);
  // The last control point has to land on the road's end, even at a spacing of 5 that does not
  // divide the length.
  EXPECT_NEAR(layout.ControlPoints(5).back().x, end.position.x, 1e-4f);
}

}  // namespace
}  // namespace lv
