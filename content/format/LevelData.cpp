/*
 * Reads a level from JSON into a LevelData and checks it against the level limits. Width and road
 * sections come first, because items are checked against them, and the fork comes last, because it
 * depends on the road and the items. A failed check is recorded on the reader and reading mostly
 * goes on, so ReadLevelData can return a level that breaks the rules; its caller must ask the
 * reader whether it is Ok. LoadLevelData does so, and reports just the first error.
 */
#include "content/format/LevelData.h"

#include <nlohmann/json.hpp>
#include <filesystem>
#include <cmath>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "content/format/RoadLayout.h"
#include "engine/core/Json.h"

namespace lv {
namespace {

using namespace level_limits;

// Drops trailing zeros: 20 prints as "20", where std::to_string gives "20.000000".
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
constexpr float kMinForkLength = 20, kMaxForkLength = 200;
constexpr float kForkMargin = 10;           // road kept before and after a fork
constexpr float kForkHeadingTolerance = 1;  // degrees off straight ahead where a fork starts

std::optional<LevelItemType> ItemType(const std::string& name) {
  if (name == "pickup") return LevelItemType::Pickup;
  if (name == "obstacle") return LevelItemType::Obstacle;
  if (name == "ramp") return LevelItemType::Ramp;
  if (name == "hole") return LevelItemType::Hole;
  return std::nullopt;
}

RoadSection ReadSection(JsonReader& r) {
  RoadSection s;
  r.Read("length", s.length);
  r.Read("turn", s.turn);
  r.Read("rise", s.rise);
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(s.length > 0 && s.length <= kMaxSectionLength))
    r.Fail("length", "must be greater than 0 and at most " + Number(kMaxSectionLength));
  if (std::abs(s.turn) > kMaxSectionTurn) r.Fail("turn", "must lie within ±" + Number(kMaxSectionTurn) + " degrees");
  // The limit is on slope, not height: a section 10 long may rise or fall by 10 times
  // kMaxSectionSlope.
  if (!(std::abs(s.rise) <= kMaxSectionSlope * s.length))
    r.Fail("rise", "must be at most " + Number(kMaxSectionSlope) + " times the section's length either way");
  r.WarnUnknownKeys();
  return s;
}

// One entry may stand for a row of equal pick-ups ("to" and "step").
void ReadItem(JsonReader& r, const LevelData& level, float roadLength, std::vector<LevelItem>& out) {
  LevelItem item;
  std::string type;
  r.Read("type", type);
  auto kind = ItemType(type);
  // An unknown type ends the entry here, so its other fields are neither read nor checked.
  if (!kind) {
    r.Fail("type", "\"" + type + "\" is not one of pickup, obstacle, ramp, hole");
    return;
  }
  item.type = *kind;
  r.Read("at", item.at);
  r.Read("x", item.x);
  r.Read("bonus", item.bonus);
  r.Read("width", item.width);
  // Starts from the "at" just read, so an entry that gives no "to" makes a row of one.
  float to = item.at, step = 2;
  r.Read("to", to);
  r.Read("step", step);
  r.WarnUnknownKeys();

  if (item.at < 0 || item.at > roadLength) r.Fail("at", "lies outside the road (0.." + std::to_string(roadLength) + ")");
  if (to < item.at || to > roadLength) r.Fail("to", "must lie between \"at\" and the end of the road");
  // The row count divides by step and the loop advances by it, so both rely on this bound being
  // above zero.
  if (!(step >= kMinRowStep)) r.Fail("step", "must be at least " + Number(kMinRowStep));
  if (std::abs(item.x) > level.roadWidth / 2) r.Fail("x", "lies off the road (half width " + std::to_string(level.roadWidth / 2) + ")");
  if (item.bonus < 1 || item.bonus > 5) r.Fail("bonus", "must lie within 1..5");
  if (!(item.width > 0 && item.width <= level.roadWidth)) r.Fail("width", "must be greater than 0 and at most the road's width");
  if (!r.Ok()) return;
  // Counted before anything is made: a row is bounded by the level's item limit.
  const double row = std::floor((static_cast<double>(to) - item.at + 1e-4) / step) + 1;
  // The sum is made in double, so a huge row cannot wrap round an integer and slip under the
  // limit.
  if (out.size() + row > kMaxItems) {
    r.Fail(item.type == LevelItemType::Pickup ? "to" : "at", "makes more than " + std::to_string(kMaxItems) + " items in the level");
    return;
  }
  // From 10 to 16 in steps of 2 this makes four items, at 10, 12, 14 and 16. The 1e-4, also used
  // in the count, keeps the last one when rounding carries d slightly past the end.
  for (float d = item.at; d <= to + 1e-4f; d += step) {
    LevelItem copy = item;
    copy.at = d;
    out.push_back(copy);
  }
}

// The selector that picks a branch compares world x, so a fork starts where the road heads
// along +z; the branches need room to swing out and back, and the road goes on after them.
void ReadFork(JsonReader& r, LevelData& level, float roadLength) {
  auto entry = r.Object("fork");
  if (!entry) return;
  RoadFork fork;
  entry->Read("at", fork.at);
  entry->Read("length", fork.length);
  entry->Read("spread", fork.spread);
  if (!(fork.length >= kMinForkLength && fork.length <= kMaxForkLength))
    entry->Fail("length", "must lie within " + std::to_string(kMinForkLength) + ".." + std::to_string(kMaxForkLength));
  // On a road 100 long, a fork of length 30 may start anywhere from 10 to 60.
  if (!(fork.at >= kForkMargin && fork.at + fork.length <= roadLength - kForkMargin))
    entry->Fail("at", "the fork and " + std::to_string(kForkMargin) + " units of road before and after it must lie on the road");
  // For a road 4 wide the spread may run from 2.5 to 12.
  if (!(fork.spread >= level.roadWidth / 2 + 0.5f && fork.spread <= 3 * level.roadWidth))
    entry->Fail("spread", "must keep the branches apart: within roadWidth / 2 + 0.5 .. 3 × roadWidth");
  // The heading is looked up only after the checks above have passed, so fork.at is known to lie
  // on the road.
  if (entry->Ok()) {
    // The remainder removes full circles, so turns adding up to 360 count as straight ahead, and
    // 359.5 becomes -0.5, which is within the tolerance.
    const float heading = std::remainder(RoadLayout(level.road).At(fork.at).heading, 360.0f);
    if (std::abs(heading) > kForkHeadingTolerance)
      entry->Fail("at", "the road must head straight ahead (turns adding up to 0) where it forks");
  }
  // ReadItem takes nothing but the road width from its level. Items on a branch are measured from
  // the start of the fork, so with a length of 30 their "at" runs from 0 to 30.
  LevelData branch;
  branch.roadWidth = level.roadWidth;
  for (auto& item : entry->Array("left")) ReadItem(item, branch, fork.length, fork.left);
  for (auto& item : entry->Array("right")) ReadItem(item, branch, fork.length, fork.right);
  entry->WarnUnknownKeys();
  // Rows have been expanded by now, so a row that starts before the fork and ends after it is
  // caught by its middle items. Items exactly at either end of the fork are allowed.
  for (const LevelItem& item : level.items) {
    if (item.at > fork.at && item.at < fork.at + fork.length) {
      entry->Fail("at", "an item at " + std::to_string(item.at) + " stands where the road has forked; give it to a branch");
      break;
    }
  }
  level.fork = std::move(fork);
}

}  // namespace

float LevelData::RoadLength() const {
  // The 0.0f makes the running sum a float; a plain 0 would cut every partial sum to a whole
  // number.
  return std::accumulate(road.begin(), road.end(), 0.0f, [](float sum, const RoadSection& s) { return sum + s.length; });
}

LevelData ReadLevelData(JsonReader& reader, const std::string& name) {
  LevelData level;
  level.name = name;
  reader.Read("roadWidth", level.roadWidth);
  if (!(level.roadWidth >= kMinRoadWidth && level.roadWidth <= kMaxRoadWidth))
    reader.Fail("roadWidth", "must lie within " + Number(kMinRoadWidth) + ".." + Number(kMaxRoadWidth));
  auto sections = reader.Array("road");
  // The sections are dropped unread, so the check for an empty road fails as well, but this error
  // comes first and is the one LoadLevelData reports.
  if (sections.size() > kMaxSections) {
    reader.Fail("road", "has more than " + std::to_string(kMaxSections) + " sections");
    sections.clear();
  }
  for (auto& section : sections) level.road.push_back(ReadSection(section));
  if (level.road.empty()) reader.Fail("road", "needs at least one section");
  const float length = level.RoadLength();
  if (!(length <= kMaxRoadLength)) reader.Fail("road", "is longer than " + Number(kMaxRoadLength) + " in all");
  for (auto& item : reader.Array("items")) ReadItem(item, level, length, level.items);
  // Reading the fork looks up the road's heading and goes through the items, so it waits until
  // both have passed their checks.
  if (reader.Ok()) ReadFork(reader, level, length);
  reader.WarnUnknownKeys();
  return level;
}

std::optional<LevelData> LoadLevelData(const std::string& path, std::string& error) {
  auto json = json::ParseFile(path, error);
  if (!json) return std::nullopt;
  JsonReader reader(*json, path);
  if (!reader.IsObject()) {
    error = path + ": a level must be a JSON object";
    return std::nullopt;
  }
  // The level is named after its file without folder or extension: "levels/first.json" gives
  // "first".
  LevelData level = ReadLevelData(reader, std::filesystem::path(path).stem().string());
  if (!reader.Ok()) {
    error = reader.Errors().front();
    return std::nullopt;
  }
  return level;
}

}  // namespace lv
