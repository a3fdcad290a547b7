#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/TextMetrics.h"

namespace lv {

Vec2 TextLabel::PreferredSize() const {
  if (text.empty()) return Vec2{0, 0};
  // Labels measured before they are placed in a scene use the current engine's metrics.
  const TextMetrics* metrics = Engine::HasCurrent() ? &TextMetrics::Of(Engine::Current()) : nullptr;
  const std::string_view all = text;
  float widest = 0;
  int lines = 0;
  for (size_t start = 0; start <= all.size(); ++lines) {
    const size_t end = std::min(all.find('\n', start), all.size());
    const std::string_view line = all.substr(start, end - start);
    widest = std::max(widest, metrics ? metrics->LineWidth(line, fontSize) : TextMetrics::FixedLineWidth(line, fontSize));
    start = end + 1;
  }
  return Vec2{widest, lines * kLineHeightPerEm * fontSize};
}

}  // namespace lv
