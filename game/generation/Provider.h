#pragma once
// Provider: the scene component that hands the pipeline its next template, by asking its
// selector.
//   Provider<TSelf, TSelector, TProviderData, TSelectorData>  the full form
//   Provider<TSelf, TSelector, TData>   Provide() = selector->Select(), ResetState() = Reset()
//   Provider<TSelf, TData>              with Selector<TSelf, TData, TData> as selector
// TSelf is the concrete provider (the selector is initialised with it).

#include <memory>

#include "engine/core/Component.h"
#include "game/generation/IProvider.h"
#include "game/generation/Selector.h"

namespace lv {

template <class TSelf, class... Types>
class Provider;

template <class TSelf, class TSelector, class TProviderData, class TSelectorData>
class Provider<TSelf, TSelector, TProviderData, TSelectorData> : public Component, public IProvider<TProviderData> {
 public:
  /// Hands the selector this provider. Concrete providers create their selector first.
  virtual void Initialize() {
    if (selector) selector->Initialize(static_cast<TSelf&>(*this));
  }

  std::shared_ptr<TSelector> selector;  ///< authored, or created by the concrete provider
};

template <class TSelf, class TSelector, class TData>
class Provider<TSelf, TSelector, TData> : public Provider<TSelf, TSelector, TData, TData> {
 public:
  /// Nothing (TData{}) before the provider was initialised.
  TData Provide() override { return this->selector ? this->selector->Select() : TData{}; }
  /// Nothing to restart before the provider was initialised.
  void ResetState() override {
    if (this->selector) this->selector->Reset();
  }
};

template <class TSelf, class TData>
class Provider<TSelf, TData> : public Provider<TSelf, Selector<TSelf, TData, TData>, TData> {};

}  // namespace lv
