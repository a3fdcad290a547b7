#pragma once
// Generative<T>: the shared behaviour of FloatGenerative, IntGenerative and Vec3Generative:
// a constant, or a draw between two constants from the engine's shared random generator.
// Each concrete type supplies the draw; the last value is kept and read without drawing.

#include "game/generation/IGenerativeVariable.h"

namespace lv {

template <class T>
class Generative : public IGenerativeVariable<T> {
 public:
  enum class DisplayMode { Constant = 0, RandomBetweenTwoConstants = 1 };

  Generative() = default;
  /// A constant value.
  explicit Generative(T constant) : Mode(DisplayMode::Constant), Constant(constant) {}
  /// A value drawn between `min` and `max`.
  Generative(T min, T max) : Mode(DisplayMode::RandomBetweenTwoConstants), ConstantMax(max), ConstantMin(min) {}

  void SetValue(T v) override { value = v; }
  T GenerateValue() override {
    if (Mode == DisplayMode::Constant) value = Constant;
    else if (Mode == DisplayMode::RandomBetweenTwoConstants) value = Draw(ConstantMin, ConstantMax);
    return value;
  }
  T GetMaxValue() const override {
    if (Mode == DisplayMode::RandomBetweenTwoConstants) return ConstantMax;
    return Mode == DisplayMode::Constant ? Constant : T{};
  }
  T GetMinValue() const override {
    if (Mode == DisplayMode::RandomBetweenTwoConstants) return ConstantMin;
    return Mode == DisplayMode::Constant ? Constant : T{};
  }
  /// The last value produced or set, without drawing.
  operator T() const { return value; }

  DisplayMode Mode = DisplayMode::Constant;
  T value{};
  T Constant{};
  T ConstantMax{};
  T ConstantMin{};

 protected:
  virtual T Draw(T min, T max) const = 0;
};

}  // namespace lv
