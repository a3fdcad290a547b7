#pragma once
// IGenerator: creates something. IGenerator<TOutValue, TInValue> turns an input (a template)
// into an output (an instance); IGenerator<> generates on its own.

namespace lv {

template <class... Values>
class IGenerator;

template <>
class IGenerator<> {
 public:
  virtual ~IGenerator() = default;
  virtual void Generate() = 0;
};

template <class TOutValue, class TInValue>
class IGenerator<TOutValue, TInValue> {
 public:
  virtual ~IGenerator() = default;
  virtual TOutValue Generate(TInValue inValue) = 0;
};

}  // namespace lv
