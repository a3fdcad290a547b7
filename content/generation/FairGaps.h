#pragma once
// FairGaps: the rule that keeps a road fair by construction. Obstacles and holes that
// stand at about the same distance along the road form a row; every gap a row leaves open
// (between two hazards, or between a hazard and the road's edge) is either closed or at
// least the veil's width plus a margin, at least one gap is that wide, and a pick-up beside
// a row stands in such a gap with half the veil and half the margin clear on both sides.
// A row of holes just beyond a ramp is flown over and needs no gap.

#include <string>

#include "content/format/LevelData.h"

namespace lv {

struct FairnessRule {
  float veilWidth = 0.7f;  ///< world units across the bride's veil
  float margin = 0.6f;     ///< kept free beyond the veil's width in every open gap
  float Gap() const { return veilWidth + margin; }
};

/// The first unfair row of `road` (a piece or a whole level) as a sentence naming where
/// it is, or "" when every row is fair.
std::string FindUnfairGap(const LevelData& road, const FairnessRule& rule);

}  // namespace lv
