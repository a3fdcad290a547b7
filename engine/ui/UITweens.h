#pragma once
// Tweens of UI values on the engine's tween system: anchored position, group opacity,
// graphic (label, image) opacity and image fill amount. Each tween is bound to the
// component it drives, so it dies silently with it, and starts from the current value.

#include "engine/tween/Tweens.h"

namespace lv {

class UIRect;
class UIGroup;
class UIGraphic;
class UIImage;

TweenHandle TweenAnchoredPosition(UIRect& rect, Vec2 target, float duration);
TweenHandle TweenAlpha(UIGroup& group, float target, float duration);
TweenHandle TweenAlpha(UIGraphic& graphic, float target, float duration);
TweenHandle TweenFillAmount(UIImage& image, float target, float duration);

}  // namespace lv
