#pragma once
// InputSwipeEvent: an authored event carrying a screen position and a swipe direction.

#include "engine/core/Math.h"
#include "engine/ui/AuthoredEvent.h"
#include "game/input/SwipeDirection.h"

namespace lv {

class InputPanel;

class InputSwipeEvent : public AuthoredEvent<InputPanel, Vec2, SwipeDirection> {};

}  // namespace lv
