#pragma once
// RoadLayout: the centre line of an authored road, walked section by section like a
// turtle (heading 0 runs along +z, positive turns go right, towards +x). It gives the
// spline's control points and the placement of anything authored by distance and offset.

#include <vector>

#include "content/format/LevelData.h"
#include "engine/core/Math.h"

namespace lv {

struct RoadFrame {
  Vec3 position;  ///< on the centre line
  Vec3 forward;   ///< unit, along the road
  Vec3 right;     ///< unit, horizontal, across the road
  float heading;  ///< degrees about y
};

class RoadLayout {
 public:
  /// `spacing` is the distance between two samples of the centre line.
  explicit RoadLayout(const std::vector<RoadSection>& sections, Vec3 start = {0, 0, 0}, float spacing = 1);

  float Length() const { return length_; }
  /// The frame at `distance` from the start (clamped to the road).
  RoadFrame At(float distance) const;
  /// Points along the centre line every `spacing` units, the last one at the end.
  std::vector<Vec3> ControlPoints(float spacing) const;

 private:
  std::vector<RoadFrame> samples_;
  float spacing_;
  float length_ = 0;
};

}  // namespace lv
