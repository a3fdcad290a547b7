#pragma once
// AdvancedSizeFitter: content-size fitting that keeps the rectangle between a minimum and a
// maximum size.

#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/UIRect.h"

namespace lv {

class AdvancedSizeFitter : public ContentSizeFitter {
 public:
  Ref<UIRect> m_rect;          ///< this object's rectangle, taken when enabled
  Vec2 m_minSize{0, 0};        ///< smallest width and height
  Vec2 m_maxSize{250, 250};    ///< largest width and height

  void OnEnabled() override;
  /// Fits to the content, then clamps the size delta to the limits.
  void OnRectDimensionsChanged() override;
};

}  // namespace lv
