#pragma once
// Selector: base of the plain-object selectors stored inside their provider.

#include "engine/core/Object.h"
#include "game/generation/ISelector.h"

namespace lv {

template <class TProvider, class TProviderData, class TData>
class Selector : public ISelector<TProvider, TProviderData, TData> {
 public:
  void Initialize(TProvider& p) override { provider = &p; }

  Ref<TProvider> provider;  ///< set by Initialize
};

}  // namespace lv
