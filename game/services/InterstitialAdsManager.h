#pragma once
// InterstitialAdsManager: requests a full-screen advert when a level starts and shows it
// between levels, on every `InterstitialFrequency`-th completion and never twice within
// `minimumIntervalSeconds` of real time, when `showAdsOnLevelComplete` is set.

#include "game/core/SceneSingleton.h"
#include "game/services/PlatformSettings.h"

namespace lv {

class InterstitialAdsManager : public SceneSingleton<InterstitialAdsManager> {
 public:
  int editorInterstitialFrequncy = 1;  ///< kept with the settings; desktop builds use androidSettings
  PlatformSettings androidSettings;
  PlatformSettings iOSSettings;
  bool showAdsOnLevelComplete = false;
  int showedAdsCount = 0;
  /// Real seconds that must pass between two adverts.
  float minimumIntervalSeconds = 30;

  void RequestAndLoadInterstitialAd();
  void OnLevelComplete();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  const std::string& GetAdUnitID() const { return androidSettings.AdUnitId(); }
  int GetInterstitialFrequency() const { return androidSettings.InterstitialFrequency(); }

  /// Completions seen since start-up.
  int CompletedLevels() const { return completedLevels_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  int completedLevels_ = 0;
  double lastShownRealTime_ = -1;
};

}  // namespace lv
