#pragma once
// RaceIndicatorBehaviour: one racer's marker on the race slider's track, coloured with the
// racer's colour and placed by its anchored position.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace lv {

class RaceIndicatorBehaviour : public Component {
 public:
  Ref<UIImage> MarkImage;
  Ref<UIRect> MarkRect;

  void SetColor(Color newColor) {
    if (MarkImage) MarkImage->color = newColor;
  }
  void SetPosition(Vec2 newPosition) {
    if (MarkRect) MarkRect->anchoredPosition = newPosition;
  }
  void SetColorAndPosition(Color newColor, Vec2 newPosition) {
    SetColor(newColor);
    SetPosition(newPosition);
  }
};

}  // namespace lv
