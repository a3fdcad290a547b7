/*
 * Rebuilds the label's whole text from the log on every refresh, keeping no state of its own
 * between calls.
 */
#include "engine/ui/LogConsole.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace lv {

std::string LogConsole::Compose() const {
  const auto& recent = Log::Recent();
  // A negative lineCount shows nothing, and the cap keeps the unsigned start index from wrapping:
  // 30 entries with lineCount 12 start at 18.
  const size_t shown = std::min(recent.size(), static_cast<size_t>(std::max(lineCount, 0)));
  std::string text;
  for (size_t i = recent.size() - shown; i < recent.size(); ++i) {
    if (!text.empty()) text += '\n';
    if (recent[i].level == LogLevel::Warning) text += "Warning: ";
    if (recent[i].level == LogLevel::Error) text += "Error: ";
    text += recent[i].text;
  }
  return text;
}

void LogConsole::Refresh() {
  TextLabel* target = label ? label.Get() : GetComponent<TextLabel>();
  if (target) target->text = Compose();
}

}  // namespace lv
