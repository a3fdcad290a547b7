#pragma once
// UIGraphic: base of the UI elements that draw something (images, labels, the progress
// ring). The colour is what skins set; the drawn colour also carries the groups' opacity.
// A graphic with `raycastTarget` is what the pointer hits.

#include "engine/core/Component.h"

namespace lv {

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  ///< catches pointer input (when its groups allow)

  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// The colour to draw with: `color` with its alpha times the groups' opacity.
  Color DrawColor() const;
};

}  // namespace lv
