#pragma once
// VeilTrail: lets the veil trail behind the bride instead of turning with her like a
// board: while loose, the veil's heading follows hers with a lag, so the spin of a flight
// or the turn at the finish sweeps the train round behind her. Running, it stays straight
// behind her, where the road's obstacles expect it. While she is tipped over (a fall) it
// follows her rigidly.

#include "engine/core/Component.h"

namespace lv {

class VeilTrail : public Component {
 public:
  float followRate = 6;  ///< per second, while loose: the share of the lag closed is 1 - e^(-rate * t)

  /// Loose in the air and at the finish, straight behind her while she runs.
  void SetLoose(bool loose) { loose_ = loose; }
  bool Loose() const { return loose_; }

  /// The veil's heading in world space, degrees about the vertical.
  float Heading() const { return heading_; }

  void OnEnabled() override { started_ = false; }
  void OnAfterFrame() override;

 private:
  float heading_ = 0;
  bool started_ = false;
  bool loose_ = false;
};

}  // namespace lv
