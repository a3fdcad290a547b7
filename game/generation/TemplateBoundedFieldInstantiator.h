#pragma once
// TemplateBoundedFieldInstantiator: fills a box around itself with randomly placed copies of
// a template (scenery), as children of its own object. Nothing in the game calls it; an
// authoring command or button does.

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace lv {

class TemplateBoundedFieldInstantiator : public Component {
 public:
  /// Destroys every child (last first, at the end of the frame), then makes `quantity`
  /// copies at the object's world position + a random offset within `bounds`, unrotated.
  /// Without a template only the old copies go, and an error is logged.
  void Instantiate();

  TemplateRef templateObject;                    ///< authored
  Bounds bounds{Vec3{0}, Vec3{50}};              ///< offsets from −25 to 25 on each axis
  int quantity = 10000;
};

}  // namespace lv
