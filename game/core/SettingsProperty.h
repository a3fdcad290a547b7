#pragma once
// SettingsProperty<T>: a run-time holder of a settings record of type T.

namespace lv {

template <class T>
class SettingsProperty {
 public:
  SettingsProperty() = default;
  /// Builds a holder whose value is `value` (a non-owning reference to the record).
  SettingsProperty(T* value) : value_(value) {}  // NOLINT: implicit by design

  T* Value() const { return value_; }
  void SetValue(T* value) { value_ = value; }

 private:
  T* value_ = nullptr;
};

}  // namespace lv
