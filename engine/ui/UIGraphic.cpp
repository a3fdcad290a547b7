#include "engine/ui/UIGraphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIGroup.h"

namespace lv {

Color UIGraphic::DrawColor() const {
  Color c = color;
  // Scales a copy, so color stays as set: 0.8 under 0.5 draws at 0.4.
  c.a *= UIGroup::EffectiveAlpha(Owner());
  return c;
}

}  // namespace lv
