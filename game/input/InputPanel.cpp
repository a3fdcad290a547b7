/*
 * Turns a pointer press into a gesture sampled once a frame. OnPointerDown records the start,
 * OnFrame samples the position and feeds CheckForSwipes until release, and OnPointerUp tells a tap
 * from a completed swipe. The start and previous positions and two flags carry the gesture between
 * these calls.
 */
#include "game/input/InputPanel.h"

#include <cmath>

#include "engine/input/Input.h"

namespace lv {

Vec2 InputPanel::GetScreenPosition() const {
  const Input& input = Input::Of(GetEngine());
  if (input.TouchCount() > 0) return input.Touches().front().position;
  return input.MousePosition();
}

Vec2 InputPanel::GetInputPosition() const { return GetScreenPosition() / Input::Of(GetEngine()).Dpi(); }

void InputPanel::OnPointerDown(const PointerEventData&) {
  // Raised before the fields below are reset, so listeners still see the previous touch's values
  // in them.
  OnInputStart.Invoke(GetInputPosition());
  startingInputPosition = GetInputPosition();
  previousInputPosition = startingInputPosition;
  isInputActive = true;
  isSwipeDetected = false;
}

void InputPanel::OnFrame() {
  if (!isInputActive) return;
  const Vec2 position = GetInputPosition();
  const Vec2 delta = position - previousInputPosition;
  previousInputPosition = position;
  if (riseOnInputMoveEvent) OnInputMove.Invoke(delta);
  if (riseOnInputMovePositionEvent) OnInputMovePosition.Invoke(position);
  if (riseCheckForSwipesEvent) CheckForSwipes();
}

void InputPanel::CheckForSwipes() {
  if (isSwipeDetected) return;
  // OnFrame has already stored this frame's position in previousInputPosition.
  const Vec2 d = previousInputPosition - startingInputPosition;
  if (!(glm::length(d) > swipeDistance)) return;
  isSwipeDetected = true;
  SwipeDirection direction = SwipeDirection::Undefined;
  // The longer axis wins, and a tie counts as horizontal. With swipeDistance 0.1, d = (0.08, 0.08)
  // has length 0.113 and passes the check above, yet neither component reaches 0.1, so OnSwipe
  // carries Undefined.
  if (std::abs(d.x) >= std::abs(d.y)) {
    if (d.x >= swipeDistance) direction = SwipeDirection::Right;
    else if (d.x < -swipeDistance) direction = SwipeDirection::Left;
  } else {
    if (d.y >= swipeDistance) direction = SwipeDirection::Up;
    else if (d.y < -swipeDistance) direction = SwipeDirection::Down;
  }
  OnSwipe.Invoke(GetScreenPosition(), direction);
  switch (direction) {
    case SwipeDirection::Left: OnSwipeLeft.Invoke(); break;
    case SwipeDirection::Right: OnSwipeRight.Invoke(); break;
    case SwipeDirection::Up: OnSwipeUp.Invoke(); break;
    case SwipeDirection::Down: OnSwipeDown.Invoke(); break;
    case SwipeDirection::Undefined: break;
  }
}

void InputPanel::OnPointerUp(const PointerEventData&) {
  isInputActive = false;
  OnInputEnd.Invoke(GetInputPosition());
  // A swiped touch brought back within swipeDistance by its last sampled frame raises neither
  // event.
  if (!isSwipeDetected) {
    OnTap.Invoke(GetScreenPosition());
  } else if (glm::length(previousInputPosition - startingInputPosition) > swipeDistance) {
    OnSwipeCompleteWithPointerUp.Invoke(GetScreenPosition());
  }
}

}  // namespace lv
