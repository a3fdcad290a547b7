#pragma once
// InputManager: the one place components subscribe to the touch panel's events. Each
// subscription is forwarded to the InputPanel (found lazily among the loaded scene objects),
// and the manager tracks whether a touch is currently held.
//
//   InputManager::Instance()->OnInputStart.Subscribe(this, &StartPanel::OnInputStart);

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/SceneSingleton.h"
#include "game/input/InputPanel.h"

namespace lv {

class InputManager : public SceneSingleton<InputManager> {
 public:
  /// The face of one of the panel's events: subscribing adds the listener to the panel's
  /// event of the same name; unsubscribing removes it when there is a panel.
  template <class E>
  class PanelEvent {
   public:
    PanelEvent(InputManager& manager, E InputPanel::*field, const char* name)
        : manager_(manager), field_(field), name_(name) {}
    PanelEvent(const PanelEvent&) = delete;
    PanelEvent& operator=(const PanelEvent&) = delete;

    /// The panel event's own result: nothing for engine objects, else a Subscription (an
    /// empty one when there is no panel).
    template <class... S>
    auto Subscribe(S&&... handler) -> decltype(std::declval<E&>().AddListener(std::forward<S>(handler)...)) {
      lv::InputPanel* panel = manager_.InputPanel();
      if (!panel) {
        // Nothing to forward to; saying so beats a subscription that silently never fires.
        Log::Warning(std::string("InputManager: no InputPanel in the loaded scenes, the listener of ") + name_ +
                     " was not added");
        return decltype(std::declval<E&>().AddListener(std::forward<S>(handler)...))();
      }
      return (panel->*field_).AddListener(std::forward<S>(handler)...);
    }
    template <class... S>
    void Unsubscribe(S&&... handler) {
      if (lv::InputPanel* panel = manager_.InputPanel()) (panel->*field_).RemoveListener(std::forward<S>(handler)...);
    }

   private:
    InputManager& manager_;
    E InputPanel::*field_;
    const char* name_;
  };

  PanelEvent<InputEvent> OnTap{*this, &InputPanel::OnTap, "OnTap"};
  PanelEvent<InputEvent> OnInputStart{*this, &InputPanel::OnInputStart, "OnInputStart"};
  PanelEvent<InputEvent> OnInputEnd{*this, &InputPanel::OnInputEnd, "OnInputEnd"};
  PanelEvent<InputEvent> OnInputMove{*this, &InputPanel::OnInputMove, "OnInputMove"};
  PanelEvent<InputEvent> OnInputMovePosition{*this, &InputPanel::OnInputMovePosition, "OnInputMovePosition"};
  PanelEvent<InputEvent> OnSwipeCompleteWithPointerUp{*this, &InputPanel::OnSwipeCompleteWithPointerUp,
                                                      "OnSwipeCompleteWithPointerUp"};
  PanelEvent<InputSwipeEvent> OnSwipe{*this, &InputPanel::OnSwipe, "OnSwipe"};

  /// The cached panel; when it is unset or destroyed, the first InputPanel among the loaded
  /// scene objects (cached), or null.
  lv::InputPanel* InputPanel();
  /// True between a pointer-down on the panel and the next pointer-up.
  bool HasInputStarted() const { return _hasInputStarted; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnStart(Vec2 position);
  void OnEnd(Vec2 position);

  Ref<lv::InputPanel> _inputPanel;
  bool _hasInputStarted = false;
};

}  // namespace lv
