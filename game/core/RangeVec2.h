#pragma once
// RangeVec2: a range of 2-component vectors, drawn per component or along the segment.

#include "engine/core/Math.h"
#include "game/core/RangeVector.h"

namespace lv {

class RangeVec2 : public RangeVector<Vec2> {
 public:
  using RangeVector<Vec2>::RangeVector;

  /// x, then y, each uniform between its ends.
  Vec2 GetRandom() const override;
  Vec2 GetRandomPointOnLine() const override;
};

}  // namespace lv
