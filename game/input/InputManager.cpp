/*
 * Finds and caches the touch panel, and follows its start and end events to know whether a touch
 * is held.
 */
#include "game/input/InputManager.h"

namespace lv {

InputPanel* InputManager::InputPanel() {
  if (!_inputPanel) _inputPanel = GetEngine().FindObjectOfType<lv::InputPanel>();
  return _inputPanel.Get();
}

// Subscribing looks the panel up and caches it in _inputPanel, which OnDisabled relies on to
// unsubscribe.
void InputManager::OnEnabled() {
  OnInputStart.Subscribe(this, &InputManager::OnStart);
  OnInputEnd.Subscribe(this, &InputManager::OnEnd);
}

void InputManager::OnDisabled() {
  // Only the panel subscribed to: at teardown it may already be gone.
  lv::InputPanel* panel = _inputPanel.Get();
  if (!panel) return;
  panel->OnInputStart.RemoveListener(this, &InputManager::OnStart);
  panel->OnInputEnd.RemoveListener(this, &InputManager::OnEnd);
}

void InputManager::OnStart(Vec2) { _hasInputStarted = true; }

void InputManager::OnEnd(Vec2) { _hasInputStarted = false; }

}  // namespace lv
