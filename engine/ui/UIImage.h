#pragma once
// UIImage: a coloured (optionally textured) rectangle, possibly drawn only in part: a
// horizontal fill shows the left `fillAmount` of it, a radial fill a pie slice of
// 360 * fillAmount degrees starting at the top and running clockwise.

#include <string>

#include "engine/ui/UIGraphic.h"

namespace lv {

class UIImage : public UIGraphic {
 public:
  enum class FillMethod { None, Horizontal, Radial360 };

  std::string sprite;                   ///< texture name; empty = plain colour
  FillMethod fillMethod = FillMethod::None;
  bool fillClockwise = true;            ///< radial fills

  float FillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace lv
