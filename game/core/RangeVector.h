#pragma once
// RangeVector<TVector>: a range of vectors, which can also give a random point on the
// straight segment between its ends.

#include "game/core/Range.h"

namespace lv {

template <class TVector>
class RangeVector : public Range<TVector> {
 public:
  using Range<TVector>::Range;

  /// Min + (Max − Min) × t for one uniform draw t in [0, 1].
  virtual TVector GetRandomPointOnLine() const = 0;
};

}  // namespace lv
