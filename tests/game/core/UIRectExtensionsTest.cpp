// UI rectangle presets: anchors, pivots and the reset that goes with them.
#include <gtest/gtest.h>

#include "engine/ui/UIRect.h"
#include "game/core/UIRectExtensions.h"

namespace lv {
namespace {

// Applies anchor and pivot presets to UIRects built without an engine or canvas, and compares the
// resulting anchors, pivot and offsets. SetAnchor and SetPivot each change one aspect, PivotFor
// gives the pivot that belongs to an anchor preset, and Reset combines them and clears the offsets
// along stretched axes.
TEST(UIRectExtensionsTest, ResetWithAHorizontalStretchKeepsTheVerticalOffsets) {
  UIRect rect;
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({30, 40});
  rect.anchoredPosition = {5, 5};
  UIRectExtensions::Reset(rect, AnchorPreset::HorizontalStretchTop, true, true);
  EXPECT_EQ(rect.anchorMin, Vec2(0, 1));
  EXPECT_EQ(rect.anchorMax, Vec2(1, 1));
  EXPECT_EQ(rect.pivot, Vec2(0.5f, 1));
  EXPECT_EQ(rect.anchoredPosition, Vec2(0, 0));
  EXPECT_FLOAT_EQ(rect.OffsetMin().x, 0);
  EXPECT_FLOAT_EQ(rect.OffsetMax().x, 0);
  // The offsets began at 20 and 40. Only the stretched axis is cleared, so the height stays 40 -
  // 20 = 20 even though the position is reset.
  EXPECT_FLOAT_EQ(rect.OffsetMax().y - rect.OffsetMin().y, 20);  // the height is kept
}

TEST(UIRectExtensionsTest, EveryAnchorPresetPairsWithItsPivot) {
  // In the anchors 0 is left or bottom and 1 is right or top. Equal min and max pin that axis to a
  // point; different ones stretch it. The pivot is centred on a stretched axis and follows the
  // anchored edge on the other.
  const struct {
    AnchorPreset anchor;
    Vec2 min, max;
    PivotPreset pivot;
  } cases[] = {
      {AnchorPreset::TopLeft, {0, 1}, {0, 1}, PivotPreset::TopLeft},
      {AnchorPreset::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}, PivotPreset::MiddleCenter},
      {AnchorPreset::BottomRight, {1, 0}, {1, 0}, PivotPreset::BottomRight},
      {AnchorPreset::HorizontalStretchBottom, {0, 0}, {1, 0}, PivotPreset::BottomCenter},
      {AnchorPreset::VerticalStretchLeft, {0, 0}, {0, 1}, PivotPreset::MiddleLeft},
      {AnchorPreset::VerticalStretchRight, {1, 0}, {1, 1}, PivotPreset::MiddleRight},
      {AnchorPreset::FullRectStretch, {0, 0}, {1, 1}, PivotPreset::MiddleCenter},
  };
  for (const auto& c : cases) {
    UIRect rect;
    UIRectExtensions::SetAnchor(rect, c.anchor);
    EXPECT_EQ(rect.anchorMin, c.min);
    EXPECT_EQ(rect.anchorMax, c.max);
    EXPECT_EQ(UIRectExtensions::PivotFor(c.anchor), c.pivot);
  }
  UIRect rect;
  UIRectExtensions::SetPivot(rect, PivotPreset::BottomLeft);
  // A new rect has its pivot at 0.5, 0.5, so this shows a real change.
  EXPECT_EQ(rect.pivot, Vec2(0, 0));
}

TEST(UIRectExtensionsTest, FullAndVerticalStretchesClearTheirOffsets) {
  UIRect rect;
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({30, 40});
  UIRectExtensions::Reset(rect, AnchorPreset::VerticalStretchCenter, false, true);
  EXPECT_FLOAT_EQ(rect.OffsetMin().y, 0);
  EXPECT_FLOAT_EQ(rect.OffsetMax().y, 0);
  EXPECT_EQ(rect.pivot, Vec2(0.5f, 0.5f));  // untouched without setPivot
  // The same rect is reused; with both axes stretched, x and y must now both end at zero.
  UIRectExtensions::Reset(rect, AnchorPreset::FullRectStretch, false, true);
  EXPECT_EQ(rect.OffsetMin(), Vec2(0, 0));
  EXPECT_EQ(rect.OffsetMax(), Vec2(0, 0));
}

}  // namespace
}  // namespace lv
