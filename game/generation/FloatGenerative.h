#pragma once
// FloatGenerative: a float constant, or a draw in [ConstantMin, ConstantMax] (both included).

#include "game/generation/Generative.h"

namespace lv {

class FloatGenerative : public Generative<float> {
 public:
  using Generative::Generative;

 protected:
  float Draw(float min, float max) const override;
};

}  // namespace lv
