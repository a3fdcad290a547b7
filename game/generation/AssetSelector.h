#pragma once
// AssetSelector: base of selectors kept in shared data assets; their sequence cannot be
// restarted, so Reset() is not supported.

#include "engine/core/NotImplementedError.h"
#include "engine/core/Object.h"
#include "game/generation/ISelector.h"

namespace lv {

template <class TProvider, class TProviderData, class TData>
class AssetSelector : public ISelector<TProvider, TProviderData, TData> {
 public:
  void Reset() override { throw NotImplementedError("an asset selector cannot be reset"); }
  void Initialize(TProvider& p) override { provider = &p; }

  Ref<TProvider> provider;  ///< set by Initialize
};

}  // namespace lv
