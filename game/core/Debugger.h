#pragma once
// Debugger: a component whose method authored events (buttons, animation events) can be
// bound to while wiring a scene; it does nothing.

#include <string>

#include "engine/core/Component.h"

namespace lv {

class Debugger : public Component {
 public:
  void Debug(const std::string& /*message*/) {}
};

}  // namespace lv
