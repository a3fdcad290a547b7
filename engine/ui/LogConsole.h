#pragma once
// LogConsole: the in-game log console, a scene object whose label shows the last lines of
// the engine log (newest last) while the object is active. Showing and hiding it is
// activating and deactivating its object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace lv {

class TextLabel;

class LogConsole : public Component {
 public:
  int lineCount = 12;     ///< lines shown
  Ref<TextLabel> label;   ///< where they are shown; the label on this object when unset

  void OnEnabled() override { Refresh(); }
  void OnAfterFrame() override { Refresh(); }
  /// Rewrites the label from the log now.
  void Refresh();
  /// The text the label gets: one line per entry, warnings and errors prefixed with their level.
  std::string Compose() const;
};

}  // namespace lv
