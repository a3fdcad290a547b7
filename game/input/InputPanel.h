#pragma once
// InputPanel: the touch panel, a UI element that turns a held finger into start, end,
// per-frame movement, tap and swipe events. Start, end and movement carry inches (screen
// pixels over the screen's dots per inch); tap and swipe carry screen pixels.

#include "engine/core/Component.h"
#include "engine/ui/AuthoredEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "game/input/InputEvent.h"
#include "game/input/InputSwipeEvent.h"

namespace lv {

class InputPanel : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool riseOnInputMoveEvent = true;          ///< raise OnInputMove every frame while held
  bool riseOnInputMovePositionEvent = true;  ///< raise OnInputMovePosition every frame while held
  bool riseCheckForSwipesEvent = true;       ///< run swipe detection every frame while held
  float swipeDistance = 0.1f;                ///< inches beyond which a held touch is a swipe

  InputEvent OnTap;                         ///< released without a swipe; pixels
  InputEvent OnInputStart;                  ///< pressed; inches
  InputEvent OnInputEnd;                    ///< released; inches
  InputEvent OnInputMove;                   ///< displacement since the previous frame; inches
  InputEvent OnInputMovePosition;           ///< position; inches
  InputSwipeEvent OnSwipe;                  ///< swipe detected; pixels and direction
  InputEvent OnSwipeCompleteWithPointerUp;  ///< a swiped touch released still beyond the distance; pixels
  /// Raised right after OnSwipe for a swipe of that direction.
  AuthoredEvent<InputPanel> OnSwipeLeft;
  AuthoredEvent<InputPanel> OnSwipeRight;
  AuthoredEvent<InputPanel> OnSwipeUp;
  AuthoredEvent<InputPanel> OnSwipeDown;

  Vec2 startingInputPosition{0};  ///< inches, at pointer-down
  Vec2 previousInputPosition{0};  ///< inches, sampled on the latest frame
  bool isInputActive = false;     ///< a touch is held
  bool isSwipeDetected = false;   ///< the held touch has produced its swipe

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnFrame() override;

 private:
  /// The first touch's position, or the mouse's when no finger is down; pixels.
  Vec2 GetScreenPosition() const;
  Vec2 GetInputPosition() const;
  void CheckForSwipes();
};

}  // namespace lv
