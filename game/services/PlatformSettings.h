#pragma once
// PlatformSettings: the advert settings authored for one platform.

#include <string>

namespace lv {

struct PlatformSettings {
  int interstitialFrequency = 1;
  std::string adUnitId;

  int InterstitialFrequency() const { return interstitialFrequency; }
  const std::string& AdUnitId() const { return adUnitId; }
};

}  // namespace lv
