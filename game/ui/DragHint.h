#pragma once
// DragHint: the start screen's picture of the steering gesture: a hand that slides from
// side to side along a track, easing at each end, like a finger dragging the bride.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIRect.h"

namespace lv {

class DragHint : public Component {
 public:
  Ref<UIRect> hand;    ///< moved along x
  float reach = 220;   ///< canvas units either side of its rest position
  float period = 1.6f; ///< seconds for a swing there and back

  void OnEnabled() override;
  void OnFrame() override;

 private:
  Vec2 rest_{0};
  float time_ = 0;
  bool rested_ = false;
};

}  // namespace lv
