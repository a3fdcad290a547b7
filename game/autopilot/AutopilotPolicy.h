#pragma once
// AutopilotPolicy: where across the road the bride should be heading, given what lies
// ahead. Everything is in road coordinates (distance along the centre line, sideways
// offset, + right), so the policy knows nothing of scenes and can be tested as is.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace lv {

struct RoadThing {
  enum class Kind { Pickup, Obstacle, Hole, Ramp };
  Kind kind = Kind::Pickup;
  float along = 0;   ///< distance ahead of the road's start
  float across = 0;  ///< sideways offset from the centre line
  float width = 1;   ///< extent across the road
  int bonus = 1;
};

class AutopilotPolicy;

/// The things of one road, sorted by distance along it, with what the policy would
/// otherwise work out again every frame: how strongly each pick-up pulls at each offset
/// the policy tries. Made once per road for a road `roadWidth` wide.
class PreparedRoad {
 public:
  PreparedRoad() = default;
  PreparedRoad(const AutopilotPolicy& policy, float roadWidth, std::span<const RoadThing> things) {
    Prepare(policy, roadWidth, things);
  }
  /// Made again for another road in the room the last one left, so that preparing the road
  /// at a fork allocates nothing once roads that long have been seen.
  void Prepare(const AutopilotPolicy& policy, float roadWidth, std::span<const RoadThing> things);

  std::span<const RoadThing> Things() const { return things_; }
  /// Index of the first thing at or past `along` (things_.size() when none is).
  std::size_t FirstFrom(float along) const;
  float RoadWidth() const { return roadWidth_; }

 private:
  friend class AutopilotPolicy;

  std::vector<RoadThing> things_;
  std::vector<std::pair<float, std::uint32_t>> order_;  // (along, index given): sorts as a stable sort would
  std::vector<float> pulls_;  // things_.size() rows of `offsets_` values; 0 for hazards
  std::size_t offsets_ = 0;
  float roadWidth_ = 0;
  float half_ = 0;            // the half width the offsets were laid out for
};

class AutopilotPolicy {
 public:
  enum class Goal {
    Collect,    ///< take pick-ups, keep clear of obstacles and holes
    SeekHoles,  ///< steer into the first hole ahead (a losing run on purpose)
  };

  float lookAhead = 14;      ///< world units of road considered
  float clearance = 0.8f;    ///< kept between the bride and an obstacle's or hole's edge
  float behind = 3;          ///< world units a hazard still counts after she reached it (her veil trails her)
  float edgeMargin = 0.5f;   ///< kept from the road's edge
  Goal goal = Goal::Collect;

  /// The sideways offset to steer to, from the bride at (`along`, `across`) on a road
  /// `roadWidth` wide. Things outside [along - behind, along + lookAhead] count only when
  /// seeking holes, so a caller may pass just that stretch of a long road.
  float Choose(float along, float across, float roadWidth, std::span<const RoadThing> things) const;
  /// The same choice over the things [first, end) of a prepared road; what it gives is
  /// exactly what the call above gives for that stretch.
  float Choose(float along, float across, const PreparedRoad& road, std::size_t first, std::size_t end) const;

 private:
  friend class PreparedRoad;

  /// Half the width across which offsets are tried.
  float HalfWidth(float roadWidth) const { return roadWidth / 2 - edgeMargin; }
  template <class Pull>
  float Collect(float along, float across, float half, std::span<const RoadThing> things, Pull pull) const;
};

}  // namespace lv
