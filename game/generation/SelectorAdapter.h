#pragma once
// SelectorAdapter: lets a selector live in an authored data asset (held by shared_ptr and
// possibly shared between providers). Its sequence cannot be restarted.
//   SelectorAdapter<TSelector, TProvider, TProviderData, TData>  the full form
//   SelectorAdapter<TProvider, TProviderData, TData>            with Selector<...> as selector

#include <memory>

#include "engine/core/NotImplementedError.h"
#include "game/generation/ISelector.h"
#include "game/generation/Selector.h"

namespace lv {

template <class... Types>
class SelectorAdapter;

template <class TSelector, class TProvider, class TProviderData, class TData>
class SelectorAdapter<TSelector, TProvider, TProviderData, TData> : public ISelector<TProvider, TProviderData, TData> {
 public:
  TData Select() override { return Selector->Select(); }
  void Reset() override { throw NotImplementedError("a selector adapter cannot be reset"); }
  void Initialize(TProvider& provider) override { Selector->Initialize(provider); }

  std::shared_ptr<TSelector> Selector;
};

template <class TProvider, class TProviderData, class TData>
class SelectorAdapter<TProvider, TProviderData, TData>
    : public SelectorAdapter<lv::Selector<TProvider, TProviderData, TData>, TProvider, TProviderData, TData> {};

}  // namespace lv
