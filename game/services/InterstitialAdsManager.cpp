/*
 * Counts level completions and, at a configured frequency and spacing, shows an interstitial that
 * was requested earlier. The level manager's events drive it while the component is enabled.
 * Showing never starts a request, so an advert that is not ready is skipped.
 */
#include "game/services/InterstitialAdsManager.h"

#include "game/level/LevelManager.h"
#include "game/services/AdvertService.h"

namespace lv {

void InterstitialAdsManager::OnEnabled() {
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->OnLevelStart.Subscribe(this, &InterstitialAdsManager::RequestAndLoadInterstitialAd);
    lm->OnLevelComplete.Subscribe(this, &InterstitialAdsManager::OnLevelComplete);
  }
}

void InterstitialAdsManager::OnDisabled() {
  if (LevelManager* lm = LevelManager::Instance()) {
    lm->OnLevelStart.Unsubscribe(this, &InterstitialAdsManager::RequestAndLoadInterstitialAd);
    lm->OnLevelComplete.Unsubscribe(this, &InterstitialAdsManager::OnLevelComplete);
  }
}

void InterstitialAdsManager::RequestAndLoadInterstitialAd() {
  AdvertService& adverts = GetEngine().Service<Adverts>().Service();
  if (!adverts.IsInterstitialReady()) adverts.RequestInterstitial(GetAdUnitID());
}

void InterstitialAdsManager::OnLevelComplete() {
  ++completedLevels_;
  const int frequency = GetInterstitialFrequency();
  // With frequency 3, completions 3, 6 and 9 pass. The below-1 test comes first, so zero never
  // reaches the modulo.
  if (!showAdsOnLevelComplete || frequency < 1 || completedLevels_ % frequency != 0) return;
  const double now = GetEngine().GetTime().RealTime();
  // A negative last-shown time means no advert yet, so the first one skips the interval.
  if (lastShownRealTime_ >= 0 && now - lastShownRealTime_ < minimumIntervalSeconds) return;
  ShowInterstitialAd();
}

void InterstitialAdsManager::ShowInterstitialAd() {
  AdvertService& adverts = GetEngine().Service<Adverts>().Service();
  // Returning here leaves the count and the interval untouched.
  if (!adverts.IsInterstitialReady()) return;
  adverts.ShowInterstitial();
  ++showedAdsCount;
  lastShownRealTime_ = GetEngine().GetTime().RealTime();
}

void InterstitialAdsManager::DestroyInterstitialAd() { GetEngine().Service<Adverts>().Service().DestroyInterstitial(); }

}  // namespace lv
