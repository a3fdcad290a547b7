/*
 * Shows or hides a screen by asking the UIStateController to fade its groups one by one; without a
 * controller nothing happens.
 */
#include "game/ui/UIState.h"

#include <algorithm>

#include "game/ui/UIStateController.h"

namespace lv {

bool UIState::Lists(const UIGroup* group) const {
  return std::any_of(activeGroups.begin(), activeGroups.end(), [&](const Ref<UIGroup>& g) { return g.Get() == group; });
}

void UIState::OnEnterState() const {
  UIStateController* controller = UIStateController::Instance();
  if (!controller) return;
  for (const Ref<UIGroup>& group : activeGroups) controller->FadeGroup(group, true);
}

void UIState::OnExitState(int newStateIndex) const {
  UIStateController* controller = UIStateController::Instance();
  if (!controller) return;
  const std::vector<UIState>& states = controller->UIStates();
  const UIState* next =
      newStateIndex >= 0 && newStateIndex < static_cast<int>(states.size()) ? &states[newStateIndex] : nullptr;
  for (const Ref<UIGroup>& group : activeGroups) {
    // A shared group is left alone: a new fade replaces the running one, so fading it out here
    // would cancel the fade in that the next screen may already have started.
    if (next && next->Lists(group.Get())) continue;
    controller->FadeGroup(group, false);
  }
}

}  // namespace lv
