#pragma once
// AnalyticsStarter: starts the analytics service on the game's first frame.

#include "engine/core/Component.h"

namespace lv {

class AnalyticsStarter : public Component {
 public:
  void OnFirstFrame() override;
};

}  // namespace lv
