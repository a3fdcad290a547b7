/*
 * Merges the sizes requested by an object's components.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace lv {

Vec2 PreferredSizeOf(const SceneObject& object) {
  Vec2 size{0, 0};
  for (const auto& c : object.Components()) {
    if (!c->Enabled()) continue;
    if (auto* element = dynamic_cast<const ILayoutElement*>(c.get())) {
      const Vec2 preferred = element->PreferredSize();
      // Each axis keeps its own maximum: 100 x 20 and 60 x 50 give 100 x 50.
      size = Vec2{std::max(size.x, preferred.x), std::max(size.y, preferred.y)};
    }
  }
  return size;
}

}  // namespace lv
