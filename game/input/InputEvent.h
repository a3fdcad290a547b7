#pragma once
// InputEvent: an authored event carrying a 2-component position or displacement.

#include "engine/core/Math.h"
#include "engine/ui/AuthoredEvent.h"

namespace lv {

class InputPanel;

class InputEvent : public AuthoredEvent<InputPanel, Vec2> {};

}  // namespace lv
