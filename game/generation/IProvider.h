#pragma once
// IProvider: decides what the generation pipeline creates next.

namespace lv {

template <class TData>
class IProvider {
 public:
  using Data = TData;
  virtual ~IProvider() = default;
  /// The next thing to create.
  virtual TData Provide() = 0;
  /// Starts the sequence of choices over.
  virtual void ResetState() = 0;
};

}  // namespace lv
