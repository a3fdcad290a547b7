#pragma once
// GameSettingsBase<T>: the common base of settings records; T is the record type its
// run-time SettingsProperty holds.

#include <memory>

#include "engine/core/DataAsset.h"
#include "game/core/SettingsProperty.h"

namespace lv {

template <class T>
class GameSettingsBase : public DataAsset {
 public:
  /// Run-time only (never stored with the asset): empty until Init.
  std::shared_ptr<lv::SettingsProperty<T>> SettingsProperty;

  /// Replaces SettingsProperty with a new holder whose value is `someStuff`.
  void Init(T* someStuff) { SettingsProperty = std::make_shared<lv::SettingsProperty<T>>(someStuff); }
};

}  // namespace lv
