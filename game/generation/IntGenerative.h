#pragma once
// IntGenerative: an int constant, or a draw in [ConstantMin, ConstantMax) (the maximum
// excluded; the minimum when both are equal).

#include "game/generation/Generative.h"

namespace lv {

class IntGenerative : public Generative<int> {
 public:
  using Generative::Generative;

  int GetValue() const { return value; }

 protected:
  int Draw(int min, int max) const override;
};

}  // namespace lv
