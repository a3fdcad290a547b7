#pragma once
// UI rectangle presets: anchor and pivot placements by name, and a reset that applies an
// anchor preset with its matching pivot and clears the offsets.

#include "engine/ui/UIRect.h"

namespace lv {

enum class AnchorPreset {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
  HorizontalStretchTop = 9,
  HorizontalStretchMiddle = 10,
  HorizontalStretchBottom = 11,
  VerticalStretchLeft = 12,
  VerticalStretchCenter = 13,
  VerticalStretchRight = 14,
  FullRectStretch = 15,
};

enum class PivotPreset {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};

namespace UIRectExtensions {

void SetAnchor(UIRect& rect, AnchorPreset anchorPreset);
void SetPivot(UIRect& rect, PivotPreset pivotPreset);
/// The pivot preset that goes with an anchor preset.
PivotPreset PivotFor(AnchorPreset anchorPreset);
/// Applies the anchors; with `setPivot` the matching pivot; with `setPosition` zeroes the
/// edge offsets along the stretched axes and the anchored position.
void Reset(UIRect& rect, AnchorPreset anchorPreset, bool setPivot, bool setPosition);

}  // namespace UIRectExtensions
}  // namespace lv
