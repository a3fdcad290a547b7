#include "content/generation/FairGaps.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace lv {
namespace {

constexpr float kRowSpan = 1.2f;       // hazards closer than this along the road meet her together
constexpr float kPickupWindow = 1.5f;  // pick-ups this far before or after a row are steered to through it
constexpr float kClosed = 0.05f;       // a gap narrower than this is a closed seam, not a way through
// A hole this far beyond a ramp's foot lies under her flight (she glides down from the
// ramp's top for a few seconds and clears a low pit for the first several units).
constexpr float kFlownFrom = 2.5f;
constexpr float kFlownTo = 8.5f;

struct Span {
  float lo, hi;
};

bool IsHazard(const LevelItem& item) { return item.type == LevelItemType::Obstacle || item.type == LevelItemType::Hole; }

std::string Where(const LevelData& road, float at) {
  char text[96];
  std::snprintf(text, sizeof text, "%s: the row at %.1f", road.name.c_str(), at);
  return text;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

bool Flown(const LevelData& road, const std::vector<const LevelItem*>& row) {
  for (const LevelItem* item : row)
    if (item->type != LevelItemType::Hole) return false;
  for (const LevelItem& ramp : road.items) {
    if (ramp.type != LevelItemType::Ramp) continue;
    const bool under = std::all_of(row.begin(), row.end(), [&](const LevelItem* hole) {
      return hole->at >= ramp.at + kFlownFrom && hole->at <= ramp.at + kFlownTo;
    });
    if (under) return true;
  }
  return false;
}

// The open gaps across a road `width` wide that `row` leaves.
std::vector<Span> OpenGaps(const std::vector<const LevelItem*>& row, float width) {
  const float half = width / 2;
  std::vector<Span> blocked;
  for (const LevelItem* item : row)
    blocked.push_back({std::max(-half, item->x - item->width / 2), std::min(half, item->x + item->width / 2)});
  std::sort(blocked.begin(), blocked.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  std::vector<Span> open;
  float from = -half;
  for (const Span& b : blocked) {
    if (b.lo > from) open.push_back({from, b.lo});
    from = std::max(from, b.hi);
  }
  if (half > from) open.push_back({from, half});
  return open;
}

std::string CheckRow(const LevelData& road, const std::vector<const LevelItem*>& row, const FairnessRule& rule) {
  const float first = row.front()->at, last = row.back()->at;
  if (Flown(road, row)) return "";
  const std::vector<Span> open = OpenGaps(row, road.roadWidth);
  bool wayThrough = false;
  for (const Span& gap : open) {
    const float width = gap.hi - gap.lo;
    if (width <= kClosed) continue;
    if (width + 1e-4f < rule.Gap())
      return Where(road, first) + " leaves a gap " + Number(width) + " wide from x " + Number(gap.lo) + " to " +
             Number(gap.hi) + ", narrower than the veil and its margin (" + Number(rule.Gap()) + ")";
    wayThrough = true;
  }
  if (!wayThrough) return Where(road, first) + " closes the whole road";
  for (const LevelItem& pickup : road.items) {
    if (pickup.type != LevelItemType::Pickup || pickup.at < first - kPickupWindow || pickup.at > last + kPickupWindow)
      continue;
    const bool clear = std::any_of(open.begin(), open.end(), [&](const Span& gap) {
      return pickup.x - gap.lo + 1e-4f >= rule.Gap() / 2 && gap.hi - pickup.x + 1e-4f >= rule.Gap() / 2;
    });
    if (!clear)
      return Where(road, first) + " has a pick-up at " + Number(pickup.at) + ", x " + Number(pickup.x) +
             " that does not stand clear in an open gap " + Number(rule.Gap()) + " wide";
  }
  return "";
}

}  // namespace

std::string FindUnfairGap(const LevelData& road, const FairnessRule& rule) {
  std::vector<const LevelItem*> hazards;
  for (const LevelItem& item : road.items)
    if (IsHazard(item)) hazards.push_back(&item);
  std::sort(hazards.begin(), hazards.end(), [](const LevelItem* a, const LevelItem* b) { return a->at < b->at; });
  std::vector<const LevelItem*> row;
  for (size_t i = 0; i <= hazards.size(); ++i) {
    if (i < hazards.size() && (row.empty() || hazards[i]->at - row.back()->at <= kRowSpan)) {
      row.push_back(hazards[i]);
      continue;
    }
    if (!row.empty()) {
      if (std::string fault = CheckRow(road, row, rule); !fault.empty()) return fault;
      row.clear();
    }
    if (i < hazards.size()) row.push_back(hazards[i]);
  }
  return "";
}

}  // namespace lv
