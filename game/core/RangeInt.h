#pragma once
// RangeInt: a range of integers; GetRandom() includes Min and excludes Max.

#include "game/core/Range.h"

namespace lv {

class RangeInt : public Range<int> {
 public:
  using Range<int>::Range;

  /// Uniform in [Min, Max); Min when Max <= Min.
  int GetRandom() const override;
};

}  // namespace lv
