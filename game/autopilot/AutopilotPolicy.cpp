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

// The offsets tried, from the left edge to the right one. They are laid out by stepping,
// and every use steps the same way, so a table made from them matches them exactly.
template <class Visit>
void ForEachOffset(float half, Visit visit) {
  std::size_t i = 0;
  for (float x = -half; x <= half + 1e-4f; x += kStep) visit(i++, x);
}

// How strongly a pick-up `across` pulls at offset `x`: only a pick-up close across as
// well is worth going for.
float Pull(float x, float across) {
  const float gap = std::abs(x - across);
  return std::exp(-gap * gap * 2);
}

const RoadThing* NextHole(float along, std::span<const RoadThing> things) {
  const RoadThing* nearest = nullptr;
  for (const RoadThing& t : things)
    if (t.kind == RoadThing::Kind::Hole && t.along > along && (!nearest || t.along < nearest->along)) nearest = &t;
  return nearest;
}

}  // namespace

void PreparedRoad::Prepare(const AutopilotPolicy& policy, float roadWidth, std::span<const RoadThing> things) {
  roadWidth_ = roadWidth;
  half_ = policy.HalfWidth(roadWidth);
  // By distance along the road, things at the same distance in the order given. A sort of
  // (distance, index) pairs orders them so without the buffer a stable sort asks for; a
  // distance that is not a number goes last rather than breaking the sort's ordering.
  order_.clear();
  for (std::size_t i = 0; i < things.size(); ++i)
    order_.emplace_back(std::isnan(things[i].along) ? INFINITY : things[i].along, static_cast<std::uint32_t>(i));
  std::sort(order_.begin(), order_.end());
  things_.clear();
  for (const auto& entry : order_) things_.push_back(things[entry.second]);
  offsets_ = 0;
  ForEachOffset(half_, [&](std::size_t, float) { ++offsets_; });
  pulls_.assign(things_.size() * offsets_, 0.0f);
  for (std::size_t k = 0; k < things_.size(); ++k) {
    if (things_[k].kind != RoadThing::Kind::Pickup) continue;
    float* row = &pulls_[k * offsets_];
    ForEachOffset(half_, [&](std::size_t i, float x) { row[i] = Pull(x, things_[k].across); });
  }
}

std::size_t PreparedRoad::FirstFrom(float along) const {
  const auto by = [](const RoadThing& t, float v) { return t.along < v; };
  return static_cast<std::size_t>(std::lower_bound(things_.begin(), things_.end(), along, by) - things_.begin());
}

template <class PullAt>
float AutopilotPolicy::Collect(float along, float across, float half, std::span<const RoadThing> things,
                               PullAt pullAt) const {
  // Each offset's score gathers its terms thing by thing, in the order of the things, so
  // the walk can go thing by thing with what each thing costs worked out once.
  thread_local std::vector<float> offsets, scores;
  offsets.clear();
  ForEachOffset(half, [&](std::size_t, float x) { offsets.push_back(x); });
  const std::size_t n = offsets.size();
  scores.resize(n);
  for (std::size_t i = 0; i < n; ++i) scores[i] = -kMoveCost * std::abs(offsets[i] - across);
  for (std::size_t k = 0; k < things.size(); ++k) {
    const RoadThing& t = things[k];
    const float ahead = t.along - along;
    // A hazard counts until she is well past it: she trails the target she steers.
    if (ahead > lookAhead || ahead < (IsHazard(t.kind) ? -behind : -0.5f)) continue;
    if (IsHazard(t.kind)) {
      const float reach = t.width / 2 + clearance;
      const float cost = kDangerCost / (1 + std::max(ahead, 0.0f));
      // An offset on the far side of a hazard she is already beside is reached only
      // through it.
      const bool beside = ahead < kCrossingReach;
      for (std::size_t i = 0; i < n; ++i) {
        const float x = offsets[i];
        if (std::abs(x - t.across) < reach) scores[i] -= cost;
        if (beside && (x - t.across) * (across - t.across) < 0) scores[i] -= kDangerCost;
      }
    } else if (t.kind == RoadThing::Kind::Pickup) {
      // Near pick-ups count most.
      const float bonus = static_cast<float>(t.bonus);
      const float nearness = 1 + 0.15f * std::max(ahead, 0.0f);
      for (std::size_t i = 0; i < n; ++i) scores[i] += bonus * pullAt(k, i, offsets[i]) / nearness;
    }
  }
  float best = across, bestScore = -std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < n; ++i) {
    if (scores[i] > bestScore) {
      bestScore = scores[i];
      best = offsets[i];
    }
  }
  return best;
}

float AutopilotPolicy::Choose(float along, float across, float roadWidth, std::span<const RoadThing> things) const {
  const float half = HalfWidth(roadWidth);
  if (goal == Goal::SeekHoles) {
    const RoadThing* hole = NextHole(along, things);
    return hole ? std::clamp(hole->across, -half, half) : across;
  }
  return Collect(along, across, half, things,
                 [&](std::size_t k, std::size_t, float x) { return Pull(x, things[k].across); });
}

float AutopilotPolicy::Choose(float along, float across, const PreparedRoad& road, std::size_t first,
                              std::size_t end) const {
  const std::span<const RoadThing> things = road.Things().subspan(first, end - first);
  const float half = HalfWidth(road.RoadWidth());
  // Prepared for another margin (the fields are public): work the pulls out afresh.
  if (goal == Goal::SeekHoles || half != road.half_) return Choose(along, across, road.RoadWidth(), things);
  const float* rows = road.pulls_.data() + first * road.offsets_;
  return Collect(along, across, half, things,
                 [&](std::size_t k, std::size_t i, float) { return rows[k * road.offsets_ + i]; });
}

}  // namespace lv
