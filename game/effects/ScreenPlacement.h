#pragma once
// Puts a UI element's pivot on a screen point, whatever its anchors: the anchored
// position is shifted by the pixel difference in canvas units.

#include "engine/core/Math.h"

namespace lv {

class UIRect;

/// Moves `rect` so that its pivot lies on `screenPoint` (pixels from the lower-left corner).
void PlaceAtScreenPoint(UIRect& rect, Vec2 screenPoint);

}  // namespace lv
