#pragma once
// UIButton: raises OnClick when clicked (pointer pressed and released on it) while it and
// its groups are interactable.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace lv {

class UIButton : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  Event<UIButton> OnClick;

  /// Clicks in code (the autopilot, tests): the same checks as a pointer click.
  void Click();
  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace lv
