#pragma once
// ProgressRing: a circular progress graphic, a ring drawn over 360 * progress degrees
// clockwise from the top (1 = closed ring, 0 = nothing).

#include "engine/ui/UIGraphic.h"

namespace lv {

class ProgressRing : public UIGraphic {
 public:
  float thickness = 10;  ///< canvas units

  float Progress() const { return progress_; }
  /// Clamped to 0..1.
  void SetProgress(float progress);

 private:
  float progress_ = 0;
};

}  // namespace lv
