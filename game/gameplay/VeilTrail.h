#pragma once
// VeilTrail: lets the veil trail behind the bride instead of turning with her like a
// board: the veil's heading follows hers with a lag, so a turn, the spin of a flight or
// the turn at the finish sweeps the train round behind her. While she is tipped over (a
// fall) it follows her rigidly.

#include "engine/core/Component.h"

namespace lv {

class VeilTrail : public Component {
 public:
  float followRate = 6;  ///< per second: the share of the lag closed is 1 - e^(-rate * t)

  /// The veil's heading in world space, degrees about the vertical.
  float Heading() const { return heading_; }

  void OnEnabled() override { started_ = false; }
  void OnAfterFrame() override;

 private:
  float heading_ = 0;
  bool started_ = false;
};

}  // namespace lv
