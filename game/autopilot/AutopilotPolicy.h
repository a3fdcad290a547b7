#pragma once
// AutopilotPolicy: where across the road the bride should be heading, given what lies
// ahead. Everything is in road coordinates (distance along the centre line, sideways
// offset, + right), so the policy knows nothing of scenes and can be tested as is.

#include <span>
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
};

}  // namespace lv
