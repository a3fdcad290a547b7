/*
 * Turns preset values into anchor and pivot coordinates through two constant tables and writes
 * them to a UI rectangle. Reset combines the steps: anchors first, then optionally the matching
 * pivot, then optionally the offsets and position. The enum values are the table indexes, so the
 * order of enum entries and table rows must change together.
 */
#include "game/core/UIRectExtensions.h"

namespace lv::UIRectExtensions {
namespace {

// Equal min and max on an axis pin the rectangle to a point there; different values stretch it.
// The row {0, 1} to {1, 1} spans the full width along the top edge.
struct AnchorRow {
  Vec2 min, max;
  PivotPreset pivot;
};

// Indexed by the preset's value; the tables are constant, so they need no lazy building.
constexpr AnchorRow kAnchors[] = {
    {{0, 1}, {0, 1}, PivotPreset::TopLeft},
    {{0.5f, 1}, {0.5f, 1}, PivotPreset::TopCenter},
    {{1, 1}, {1, 1}, PivotPreset::TopRight},
    {{0, 0.5f}, {0, 0.5f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.5f}, {0.5f, 0.5f}, PivotPreset::MiddleCenter},
    {{1, 0.5f}, {1, 0.5f}, PivotPreset::MiddleRight},
    {{0, 0}, {0, 0}, PivotPreset::BottomLeft},
    {{0.5f, 0}, {0.5f, 0}, PivotPreset::BottomCenter},
    {{1, 0}, {1, 0}, PivotPreset::BottomRight},
    {{0, 1}, {1, 1}, PivotPreset::TopCenter},
    {{0, 0.5f}, {1, 0.5f}, PivotPreset::MiddleCenter},
    {{0, 0}, {1, 0}, PivotPreset::BottomCenter},
    {{0, 0}, {0, 1}, PivotPreset::MiddleLeft},
    {{0.5f, 0}, {0.5f, 1}, PivotPreset::MiddleCenter},
    {{1, 0}, {1, 1}, PivotPreset::MiddleRight},
    {{0, 0}, {1, 1}, PivotPreset::MiddleCenter},
};

// x runs from left to right and y from bottom to top, so TopLeft is {0, 1}.
constexpr Vec2 kPivots[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f},
                            {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};

// Guards the table lookup against values cast from outside the enum; 15 is the last row of
// kAnchors.
bool Valid(AnchorPreset p) { return static_cast<int>(p) >= 0 && static_cast<int>(p) <= 15; }

}  // namespace

void SetAnchor(UIRect& rect, AnchorPreset anchorPreset) {
  if (!Valid(anchorPreset)) return;
  const AnchorRow& row = kAnchors[static_cast<int>(anchorPreset)];
  rect.SetAnchors(row.min, row.max);
}

void SetPivot(UIRect& rect, PivotPreset pivotPreset) {
  const int i = static_cast<int>(pivotPreset);
  if (i < 0 || i > 8) return;
  rect.pivot = kPivots[i];
}

PivotPreset PivotFor(AnchorPreset anchorPreset) {
  return Valid(anchorPreset) ? kAnchors[static_cast<int>(anchorPreset)].pivot : PivotPreset::MiddleCenter;
}

// An out-of-range preset leaves the anchors alone, yet the flags still apply: the pivot falls back
// to the centre and the position is zeroed.
void Reset(UIRect& rect, AnchorPreset anchorPreset, bool setPivot, bool setPosition) {
  SetAnchor(rect, anchorPreset);
  if (setPivot) SetPivot(rect, PivotFor(anchorPreset));
  if (!setPosition) return;
  const int p = static_cast<int>(anchorPreset);
  // Horizontal stretches clear only the x offsets; y is read back and kept, so the height survives
  // the reset.
  if (p >= 9 && p <= 11) {
    rect.SetOffsetMin({0, rect.OffsetMin().y});
    rect.SetOffsetMax({0, rect.OffsetMax().y});
  } else if (p >= 12 && p <= 14) {
    rect.SetOffsetMin({rect.OffsetMin().x, 0});
    rect.SetOffsetMax({rect.OffsetMax().x, 0});
  } else if (p == 15) {
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
  }
  rect.anchoredPosition = {0, 0};
}

}  // namespace lv::UIRectExtensions
