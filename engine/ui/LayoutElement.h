#pragma once
// ILayoutElement: something whose content asks for a size (a label's text); LayoutElement:
// a component that states a preferred size by hand, for panels whose content is authored.

#include "engine/core/Component.h"

namespace lv {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Preferred width and height in canvas units.
  virtual Vec2 PreferredSize() const = 0;
};

class LayoutElement : public Component, public ILayoutElement {
 public:
  Vec2 preferredSize{0, 0};  ///< canvas units
  Vec2 PreferredSize() const override { return preferredSize; }
};

/// The preferred size of the content on `object`: per axis, the largest preferred size of
/// its enabled layout elements (0 when there are none).
Vec2 PreferredSizeOf(const SceneObject& object);

}  // namespace lv
