#pragma once
// UIRect: the placement of a UI element inside its parent's rectangle (the nearest ancestor
// with a UIRect or a Canvas; the screen when there is none).
//
// Anchors are fractions of the parent rectangle; the anchor box spans anchorMin..anchorMax.
// In canvas units (converted to pixels by the canvas scale):
//   size        = anchor box size + sizeDelta
//   pivot point = anchor box min + anchor box size * pivot + anchoredPosition
//   lower-left  = pivot point - size * pivot
// Edge offsets are the distances of the lower-left and upper-right corners from the anchor
// box corners (offsetMin, offsetMax); setting them rewrites size and position.
// The scene object's placement (position, rotation, scale) is not part of the layout;
// a drawing pass may apply the scale around the pivot.

#include "engine/core/Component.h"
#include "engine/ui/ScreenRect.h"

namespace lv {

class Canvas;

class UIRect : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vec2 anchorMin{0.5f, 0.5f};    ///< = centre
  Vec2 anchorMax{0.5f, 0.5f};    ///< = centre
  Vec2 pivot{0.5f, 0.5f};        ///< = centre
  Vec2 anchoredPosition{0, 0};   ///< canvas units, pivot from the anchors' reference point
  Vec2 sizeDelta{100, 100};      ///< canvas units, size beyond the anchor box

  /// Stretches over the whole parent (anchors 0..1, no offsets).
  void Stretch();
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }

  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);

  /// Size in canvas units.
  Vec2 Size() const;
  /// Changes sizeDelta so that the size along `axis` becomes `size` canvas units.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The rectangle on screen, in pixels.
  ScreenRect GetScreenRect() const;
  /// Screen pixels per canvas unit (1 outside a canvas).
  float CanvasScale() const;
  /// The nearest canvas above or on this object, or null.
  Canvas* GetCanvas() const;
  /// The rectangle this one is placed in, in pixels.
  ScreenRect ParentScreenRect() const;
  /// The nearest ancestor's UIRect (null at a canvas or outside one).
  UIRect* ParentRect() const;

  /// Moves this element's object under `parent` (the scene root when null). With
  /// `keepScreenPlace` the anchored position and size delta are recomputed so that the
  /// element covers the same pixels as before; otherwise the values are kept as they are.
  void SetParent(SceneObject* parent, bool keepScreenPlace);

 private:
  /// The anchor box inside a parent rectangle, and the scale that applies.
  ScreenRect AnchorBox(const ScreenRect& parent) const;
};

}  // namespace lv
