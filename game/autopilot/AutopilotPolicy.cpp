#include "game/autopilot/AutopilotPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lv {
namespace {

constexpr float kStep = 0.1f;        // resolution of the offsets tried
constexpr float kDangerCost = 1000;  // an offset inside a hazard is never worth a pick-up
constexpr float kMoveCost = 0.05f;   // per unit of sideways travel, so she does not dither
constexpr float kCrossingReach = 3;  // a hazard this close ahead is too near to cross in front of

bool IsHazard(RoadThing::Kind kind) { return kind == RoadThing::Kind::Obstacle || kind == RoadThing::Kind::Hole; }

}  // namespace

float AutopilotPolicy::Choose(float along, float across, float roadWidth, std::span<const RoadThing> things) const {
  const float half = roadWidth / 2 - edgeMargin;
  if (goal == Goal::SeekHoles) {
    const RoadThing* nearest = nullptr;
    for (const RoadThing& t : things)
      if (t.kind == RoadThing::Kind::Hole && t.along > along && (!nearest || t.along < nearest->along)) nearest = &t;
    return nearest ? std::clamp(nearest->across, -half, half) : across;
  }

  float best = across, bestScore = -std::numeric_limits<float>::infinity();
  for (float x = -half; x <= half + 1e-4f; x += kStep) {
    float score = -kMoveCost * std::abs(x - across);
    for (const RoadThing& t : things) {
      const float ahead = t.along - along;
      // A hazard counts until she is well past it: she trails the target she steers.
      if (ahead > lookAhead || ahead < (IsHazard(t.kind) ? -behind : -0.5f)) continue;
      const float gap = std::abs(x - t.across);
      if (IsHazard(t.kind)) {
        if (gap < t.width / 2 + clearance) score -= kDangerCost / (1 + std::max(ahead, 0.0f));
        // An offset on the far side of a hazard she is already beside is reached only
        // through it.
        const bool farSide = (x - t.across) * (across - t.across) < 0;
        if (farSide && ahead < kCrossingReach) score -= kDangerCost;
      } else if (t.kind == RoadThing::Kind::Pickup) {
        // Near pick-ups count most; a pick-up is worth going for only when it is close
        // across as well.
        score += static_cast<float>(t.bonus) * std::exp(-gap * gap * 2) / (1 + 0.15f * std::max(ahead, 0.0f));
      }
    }
    if (score > bestScore) {
      bestScore = score;
      best = x;
    }
  }
  return best;
}

}  // namespace lv
