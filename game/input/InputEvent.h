#pragma once
// InputEvent: an authored event carrying a 2-component position or displacement.

#include "engine/core/Math.h"
#include "engine/ui/AuthoredEvent.h"

namespace lv {

class InputEvent : public AuthoredEvent<Vec2> {};

}  // namespace lv
