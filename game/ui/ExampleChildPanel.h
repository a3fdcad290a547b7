#pragma once
// ExampleChildPanel: an empty panel kind, found through UIStateController::TryGetPanel by
// the sample level.

#include "game/ui/UIPanelBehaviour.h"

namespace lv {

class ExampleChildPanel : public UIPanelBehaviour {};

}  // namespace lv
