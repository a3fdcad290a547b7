#pragma once
// PopUpOptionsBase<T>: the templates an effect can be made from, a default one and custom
// ones chosen by index; T is the component every such template carries on its root.

#include <vector>

#include "engine/core/Template.h"

namespace lv {

template <class T>
struct PopUpOptionsBase {
  using Component = T;
  TemplateRef defaultTemplate;               // used when no custom template applies
  std::vector<TemplateRef> customTemplates;  // chosen by index; a slot may be empty
};

}  // namespace lv
