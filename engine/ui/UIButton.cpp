/*
 * Sends pointer and code clicks through one gate; a refused click is dropped silently.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIGroup.h"

namespace lv {

void UIButton::Click() {
  if (!interactable || !IsActiveAndEnabled() || !UIGroup::AllowsInput(Owner())) return;
  OnClick.Raise();
}

void UIButton::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace lv
