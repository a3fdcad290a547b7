#pragma once
// LevelData: an authored runner level as it stands in content/levels/*.json — the road as
// a chain of straight and curved sections, and the things placed along it by distance
// from the start and sideways offset from the centre line. Reading validates everything
// a level builder relies on, so a bad file is refused with a message naming the file and
// the field instead of producing a broken level.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lv {

class JsonReader;

// What a level file may ask for. Far beyond any playable level, and small enough that no
// single value can exhaust memory or time (the README lists them beside the format).
namespace level_limits {
inline constexpr float kMinRoadWidth = 2;
inline constexpr float kMaxRoadWidth = 50;
inline constexpr float kMaxSectionLength = 1000;   ///< per road section
inline constexpr float kMaxRoadLength = 20000;     ///< all sections together
inline constexpr float kMaxSectionSlope = 2;       ///< |rise| / length
inline constexpr float kMaxSectionTurn = 120;      ///< degrees; sharper folds the road over itself
inline constexpr size_t kMaxSections = 1000;
inline constexpr size_t kMaxItems = 5000;          ///< after rows are expanded
inline constexpr float kMinRowStep = 0.1f;         ///< distance between the pick-ups of a row
}  // namespace level_limits

struct RoadSection {
  float length = 10;  ///< world units along the centre line
  float turn = 0;     ///< heading change over the section in degrees; + turns right
  float rise = 0;     ///< height gained over the section (negative descends)
};

enum class LevelItemType { Pickup, Obstacle, Ramp, Hole };

struct LevelItem {
  LevelItemType type = LevelItemType::Pickup;
  float at = 0;       ///< distance from the start of the road
  float x = 0;        ///< sideways offset from the centre line; + is right
  int bonus = 1;      ///< score of a pick-up (1..5)
  float width = 1.5f; ///< obstacles and holes: extent across the road
};

/// Where the road splits into two branches that swing out to either side and join it again;
/// steering picks the branch. Branch items are placed by distance from `at` and by offset
/// from their branch's centre line.
struct RoadFork {
  float at = 0;       ///< distance along the road where the branches leave it
  float length = 40;  ///< distance along the road until they join it again
  float spread = 4;   ///< sideways distance of each branch's centre line from the road's
  std::vector<LevelItem> left, right;
};

struct LevelData {
  std::string name;   ///< scene name, the file's stem
  float roadWidth = 5;
  std::vector<RoadSection> road;
  std::vector<LevelItem> items;
  std::optional<RoadFork> fork;

  float RoadLength() const;
};

/// Reads a level object; errors go to the reader (with its source and key path).
LevelData ReadLevelData(JsonReader& reader, const std::string& name);
/// Loads content/levels/<file>; an error text naming the file and field on failure.
std::optional<LevelData> LoadLevelData(const std::string& path, std::string& error);

}  // namespace lv
