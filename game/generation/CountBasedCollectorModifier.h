#pragma once
// CountBasedCollectorModifier: keeps at most _maxCount objects in the collector beside it,
// destroying the oldest ones every frame.

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/generation/Collector.h"

namespace lv {

class CountBasedCollectorModifier : public Component {
 public:
  Ref<Collector> _collector;  ///< found on this object when created
  int _maxCount = 30;

  void OnCreate() override { _collector = GetComponent<Collector>(); }
  void OnFrame() override {
    Collector* collector = _collector.Get();
    if (!collector) return;
    while (static_cast<int>(collector->Collection().size()) > std::max(_maxCount, 0)) collector->ClearFirst();
  }
};

}  // namespace lv
