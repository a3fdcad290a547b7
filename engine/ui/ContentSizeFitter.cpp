/*
 * Resizes the rectangle to its content by one routine, run on enabling and again after each frame,
 * so later content changes are picked up.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIRect.h"

namespace lv {

UIRect* ContentSizeFitter::Rect() const { return GetComponent<UIRect>(); }

void ContentSizeFitter::OnEnabled() { OnRectDimensionsChanged(); }

void ContentSizeFitter::OnAfterFrame() { OnRectDimensionsChanged(); }

void ContentSizeFitter::OnRectDimensionsChanged() {
  UIRect* rect = Rect();
  if (!rect) return;
  // Measured once for both axes, so setting the width cannot alter the height applied in this
  // pass.
  const Vec2 preferred = PreferredSizeOf(Owner());
  if (horizontalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(UIRect::Axis::Horizontal, preferred.x);
  if (verticalFit == FitMode::PreferredSize) rect->SetSizeWithCurrentAnchors(UIRect::Axis::Vertical, preferred.y);
}

}  // namespace lv
