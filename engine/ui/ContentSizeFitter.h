#pragma once
// ContentSizeFitter: sizes its object's UIRect to the preferred size of the content on the
// same object (see LayoutElement.h), per axis when that axis's mode says so. Fitting runs
// when the fitter is enabled and in every after-frame pass, through
// OnRectDimensionsChanged(), which derived fitters extend.

#include "engine/core/Component.h"

namespace lv {

class UIRect;

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void OnEnabled() override;
  void OnAfterFrame() override;
  /// Applies the fit to the rectangle.
  virtual void OnRectDimensionsChanged();

 protected:
  UIRect* Rect() const;
};

}  // namespace lv
