#pragma once
// IPositioner: computes and applies where a freshly generated instance goes.

#include "engine/core/Math.h"

namespace lv {

template <class TData, class TGenerator>
class IPositioner {
 public:
  virtual ~IPositioner() = default;
  /// Places the instance described by `data`; returns its new world position.
  virtual Vec3 Place(const TData& data) = 0;
  virtual void Initialize(TGenerator& generator) = 0;
};

}  // namespace lv
