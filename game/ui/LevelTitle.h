#pragma once
// LevelTitle: a label that shows the current level number through a format ("LEVEL {0}"),
// kept up to date as levels are initialised and the number changes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"

namespace lv {

class LevelTitle : public Component {
 public:
  Ref<TextLabel> label;
  std::string format = "LEVEL {0}";

  void Refresh();

  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace lv
