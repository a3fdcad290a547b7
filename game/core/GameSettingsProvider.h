#pragma once
// GameSettingsProvider: the manager that hands the authored settings record to any
// component, as the record type the caller asks for (null on a mismatch).

#include <memory>

#include "game/core/GameSettingsWrapper.h"
#include "game/core/SceneSingleton.h"

namespace lv {

class GameSettingsProvider : public SceneSingleton<GameSettingsProvider> {
 public:
  GameSettingsProvider() = default;
  explicit GameSettingsProvider(std::shared_ptr<GameSettingsWrapper> asset) : settings(std::move(asset)) {}

  /// The authored record; may be empty.
  std::shared_ptr<GameSettingsWrapper> settings;

  void OnCreate() override {
    SceneSingleton::OnCreate();
    if (settings) settings->Init(settings.get());
  }

  /// The record behind the instance's run-time property as a T; null without a provider,
  /// before its creation step, without an asset, or when the asset is not a T.
  template <class T>
  static T* GetSettings() {
    GameSettingsProvider* provider = Instance();
    if (!provider || !provider->settings || !provider->settings->SettingsProperty) return nullptr;
    return dynamic_cast<T*>(provider->settings->SettingsProperty->Value());
  }

  /// The asset itself as a T, or null; does not depend on the creation step.
  template <class T>
  T* GetSettingsExplicit() const {
    return dynamic_cast<T*>(settings.get());
  }
};

}  // namespace lv
