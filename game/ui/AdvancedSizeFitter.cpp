#include "game/ui/AdvancedSizeFitter.h"

#include <glm/common.hpp>

namespace lv {

void AdvancedSizeFitter::OnEnabled() {
  ContentSizeFitter::OnEnabled();
  m_rect = Rect();
  // The base fitted before the rectangle was known here: apply the limits now.
  OnRectDimensionsChanged();
}

void AdvancedSizeFitter::OnRectDimensionsChanged() {
  ContentSizeFitter::OnRectDimensionsChanged();
  if (!m_rect) m_rect = Rect();
  if (!m_rect) return;
  m_rect->sizeDelta = glm::clamp(m_rect->sizeDelta, m_minSize, m_maxSize);
}

}  // namespace lv
