#pragma once
// Diagnostics kept with the scene-singleton pattern.

namespace lv {

class SingletonUtility {
 public:
  /// Called with every candidate a singleton wrapper is built for. It reports nothing:
  /// duplicates are a normal part of loading a level scene that carries its own managers.
  template <class T>
  static void WarningMessage(const T* /*creator*/) {}
};

}  // namespace lv
