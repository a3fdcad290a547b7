#pragma once
// Static-constructor invocation by type: not supported on this platform, kept so code
// written against it fails loudly instead of silently doing nothing.

#include <any>
#include <typeindex>
#include <vector>

namespace lv {

class StaticUtility {
 public:
  /// Always throws NotImplementedError.
  [[noreturn]] static void InvokeStaticConstructor(std::type_index type, const std::vector<std::any>& parameters);
};

namespace GenericExtensions {
/// Resolves T's type and hands it to StaticUtility::InvokeStaticConstructor (which throws).
template <class T>
[[noreturn]] void InvokeStaticConstructor(const T& /*object*/, const std::vector<std::any>& parameters) {
  StaticUtility::InvokeStaticConstructor(typeid(T), parameters);
}
}  // namespace GenericExtensions

}  // namespace lv
