#pragma once
// RangeVec3: a range of 3-component vectors, drawn per component or along the segment.

#include "engine/core/Math.h"
#include "game/core/RangeVector.h"

namespace lv {

class RangeVec3 : public RangeVector<Vec3> {
 public:
  using RangeVector<Vec3>::RangeVector;

  /// x, then y, then z, each uniform between its ends.
  Vec3 GetRandom() const override;
  Vec3 GetRandomPointOnLine() const override;
};

}  // namespace lv
