#pragma once
// IGenerativeVariable<T>: an authored value that is either a constant or drawn at random
// between two constants each time it is generated, remembering the last value.

namespace lv {

template <class T>
class IGenerativeVariable {
 public:
  virtual ~IGenerativeVariable() = default;
  virtual void SetValue(T value) = 0;
  /// Produces (and remembers) a new value.
  virtual T GenerateValue() = 0;
  virtual T GetMaxValue() const = 0;
  virtual T GetMinValue() const = 0;
};

}  // namespace lv
