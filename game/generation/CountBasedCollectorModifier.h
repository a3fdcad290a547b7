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
    const size_t limit = static_cast<size_t>(std::max(_maxCount, 0));
    while (collector->Collection().size() > limit) {
      const size_t size = collector->Collection().size();
      collector->ClearFirst();
      // A collector whose ClearFirst keeps the list as it was would hold the frame forever.
      if (collector->Collection().size() >= size) return;
    }
  }
};

}  // namespace lv
