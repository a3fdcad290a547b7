/*
 * Works from where the pivot is now, not from the anchors, and moves the rectangle by what is
 * missing.
 */
#include "game/effects/ScreenPlacement.h"

#include "engine/ui/UIRect.h"

namespace lv {

void PlaceAtScreenPoint(UIRect& rect, Vec2 screenPoint) {
  const ScreenRect now = rect.GetScreenRect();
  const Vec2 pivotPixel = now.min + now.size * rect.pivot;
  const float scale = rect.CanvasScale();
  // At scale 2 a gap of 100 pixels is 50 units; a scale of 0 counts as 1, which avoids a division
  // by zero.
  rect.anchoredPosition += (screenPoint - pivotPixel) / (scale > 0 ? scale : 1.0f);
}

}  // namespace lv
