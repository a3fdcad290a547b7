#include "game/ui/DragHint.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace lv {

void DragHint::OnEnabled() {
  if (hand && !rested_) {
    rest_ = hand->anchoredPosition;
    rested_ = true;
  }
  time_ = 0;
}

void DragHint::OnFrame() {
  if (!hand || period <= 0) return;
  // Real time: the hint keeps moving while the game clock stands still.
  time_ += GetEngine().GetTime().UnscaledDeltaTime();
  const float x = reach * std::sin(time_ / period * 2 * math::Pi);
  hand->anchoredPosition = rest_ + Vec2(x, 0);
}

}  // namespace lv
