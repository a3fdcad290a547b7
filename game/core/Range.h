#pragma once
// Range<TValue>: an authored minimum and maximum that produce random values (placement
// shifters, reward fly-to animations). Nothing checks or reorders the ends.

#include "engine/core/Json.h"

namespace lv {

template <class TValue>
class Range {
 public:
  TValue Min{};
  TValue Max{};

  Range() = default;
  Range(TValue min, TValue max) : Min(min), Max(max) {}
  virtual ~Range() = default;

  /// A random value between the ends, drawn from the engine's shared generator.
  virtual TValue GetRandom() const = 0;

  /// Reads the authored form {"Min": .., "Max": ..}; missing ends stay as they are, a wrong
  /// type is reported through `reader`. Returns false on an error.
  bool Read(JsonReader& reader) {
    const bool min = reader.Read("Min", Min);
    const bool max = reader.Read("Max", Max);
    return min && max;
  }
};

}  // namespace lv
