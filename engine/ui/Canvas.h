#pragma once
// Canvas: the root of a screen-space UI tree. It covers the whole screen in pixels and
// turns canvas units (those of the reference resolution, 1080 x 1920 by default) into
// pixels with one scale factor, so a layout authored for the reference keeps its
// proportions on any phone.
//
// Match rule: scale = exp(lerp(ln(screenW / refW), ln(screenH / refH), matchWidthOrHeight)),
// a logarithmic blend between fitting the width (0) and fitting the height (1). With the
// default 0.5 a screen twice as wide as the reference and just as high scales by sqrt(2);
// on screens with the reference's aspect ratio every match gives the same scale.
//
// Canvases draw and take input in `sortOrder`, then in the order they were enabled; inside a
// canvas the hierarchy order decides (children after parents, siblings in order).

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ScreenRect.h"

namespace lv {

class UIRect;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};  ///< canvas units of the reference screen
  float matchWidthOrHeight = 0.5f;       ///< 0 = fit width, 1 = fit height
  int sortOrder = 0;                     ///< higher draws later (on top)

  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The whole screen.
  ScreenRect GetScreenRect() const;
  /// Every active UI rectangle below this canvas, in draw order (parents before children,
  /// siblings in order); `out` is cleared first.
  void CollectDrawList(std::vector<UIRect*>& out) const;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  mutable std::vector<const SceneObject*> walk_;  // CollectDrawList's stack, kept between frames
};

}  // namespace lv
