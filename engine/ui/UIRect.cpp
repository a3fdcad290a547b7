/*
 * Resolves an element's pixel rectangle on demand by recursion: a rectangle asks its layout parent
 * for its own, up to a canvas or the screen, and places itself inside the result. Nothing is
 * cached, so edits to the fields show at the next call. The fields are in canvas units and the
 * rectangles in pixels, so code crossing between them multiplies or divides by CanvasScale.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace lv {

namespace {

// The object whose rectangle `object`'s UIRect is placed in: the nearest ancestor with a
// UIRect or a Canvas, or null (the screen).
const SceneObject* LayoutParent(const SceneObject& object) {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    if (o->GetComponent<UIRect>() || o->GetComponent<Canvas>()) return o;
  }
  return nullptr;
}

}  // namespace

void UIRect::Stretch() {
  anchorMin = Vec2{0, 0};
  anchorMax = Vec2{1, 1};
  anchoredPosition = Vec2{0, 0};
  sizeDelta = Vec2{0, 0};
}

Canvas* UIRect::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(true); }

float UIRect::CanvasScale() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

UIRect* UIRect::ParentRect() const {
  const SceneObject* parent = LayoutParent(Owner());
  return parent ? parent->GetComponent<UIRect>() : nullptr;
}

ScreenRect UIRect::ParentScreenRect() const {
  const SceneObject* parent = LayoutParent(Owner());
  if (parent) {
    if (const Canvas* canvas = parent->GetComponent<Canvas>()) return canvas->GetScreenRect();
    return parent->GetComponent<UIRect>()->GetScreenRect();
  }
  // Outside any canvas: the whole screen.
  return ScreenRect{Vec2{0}, Input::Of(GetEngine()).ScreenSize()};
}

ScreenRect UIRect::AnchorBox(const ScreenRect& parent) const {
  const Vec2 lo = parent.min + parent.size * anchorMin;
  const Vec2 hi = parent.min + parent.size * anchorMax;
  return ScreenRect{lo, hi - lo};
}

ScreenRect UIRect::GetScreenRect() const {
  // A canvas's own rectangle is the screen, whatever its fields say.
  if (const Canvas* canvas = Owner().GetComponent<Canvas>()) return canvas->GetScreenRect();
  const float scale = CanvasScale();
  const ScreenRect box = AnchorBox(ParentScreenRect());
  const Vec2 size = box.size + sizeDelta * scale;
  // Across, a box from 0 and 200 wide with sizeDelta 100, pivot 0.5, anchoredPosition 10 and scale
  // 2 gives size 400, pivot point 120 and left edge -80.
  const Vec2 pivotPoint = box.min + box.size * pivot + anchoredPosition * scale;
  return ScreenRect{pivotPoint - size * pivot, size};
}

Vec2 UIRect::Size() const { return GetScreenRect().size / CanvasScale(); }

void UIRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const float boxSize = AnchorBox(ParentScreenRect()).size[i] / CanvasScale();
  // Negative when the element is to be smaller than its anchor box: 50 in a box of 200 stores
  // -150.
  sizeDelta[i] = size - boxSize;
}

Vec2 UIRect::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 UIRect::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

void UIRect::SetOffsetMin(Vec2 offset) {
  const Vec2 delta = offset - OffsetMin();
  // Shrinking by delta while moving the pivot by its share leaves OffsetMax unchanged. With pivot
  // 0.5, size 100 and position 0, an offset of -30 gives delta 20, size 80 and position 10, so the
  // far edge stays at 50.
  sizeDelta -= delta;
  anchoredPosition += delta * (Vec2{1, 1} - pivot);
}

void UIRect::SetOffsetMax(Vec2 offset) {
  const Vec2 delta = offset - OffsetMax();
  sizeDelta += delta;
  anchoredPosition += delta * pivot;
}

void UIRect::SetParent(SceneObject* parent, bool keepScreenPlace) {
  // Taken before the move, because the rectangle depends on the ancestors.
  const ScreenRect before = GetScreenRect();
  Owner().SetParent(parent, false);
  if (!keepScreenPlace) return;
  // Scale and box are read again after the move, since the new parent may lie under another
  // canvas. The lines below then solve GetScreenRect's equations for sizeDelta and
  // anchoredPosition.
  const float scale = CanvasScale();
  const ScreenRect box = AnchorBox(ParentScreenRect());
  sizeDelta = (before.size - box.size) / scale;
  const Vec2 pivotPoint = before.min + before.size * pivot;
  anchoredPosition = (pivotPoint - (box.min + box.size * pivot)) / scale;
}

}  // namespace lv
