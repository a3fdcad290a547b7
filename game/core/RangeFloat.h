#pragma once
// RangeFloat: a range of floats; GetRandom() includes both ends.

#include "game/core/Range.h"

namespace lv {

class RangeFloat : public Range<float> {
 public:
  using Range<float>::Range;

  /// Uniform in [Min, Max].
  float GetRandom() const override;
  /// Min below Min, Max above Max, else the value.
  float Clamp(float value) const;
};

}  // namespace lv
