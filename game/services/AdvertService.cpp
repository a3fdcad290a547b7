/*
 * The placeholder mimics a network with a loaded flag: a request sets it and a show uses it up.
 * Adverts owns the active service and replaces null with a placeholder.
 */
#include "game/services/AdvertService.h"

#include "engine/core/Log.h"

namespace lv {

void PlaceholderAdvertService::RequestInterstitial(const std::string& adUnitId) {
  ++requests_;
  loaded_ = true;
  Log::Message("interstitial requested" + (adUnitId.empty() ? std::string() : " (" + adUnitId + ")"));
}

void PlaceholderAdvertService::ShowInterstitial() {
  if (!loaded_) return;
  ++shown_;
  loaded_ = false;
  Log::Message("interstitial shown");
}

AdvertService& Adverts::Install(std::unique_ptr<AdvertService> service) {
  // The previous service is destroyed here, so references obtained earlier from Service() become
  // invalid.
  service_ = service ? std::move(service) : std::make_unique<PlaceholderAdvertService>();
  return *service_;
}

}  // namespace lv
