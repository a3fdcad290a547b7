#pragma once
// ISelector: the choice a provider delegates: which of its candidates comes next.

namespace lv {

template <class TProvider, class TProviderData, class TData>
class ISelector {
 public:
  virtual ~ISelector() = default;
  virtual TData Select() = 0;
  virtual void Reset() = 0;
  virtual void Initialize(TProvider& provider) = 0;
};

}  // namespace lv
