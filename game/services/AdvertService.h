#pragma once
// AdvertService: the advert network as the game sees it. There is no network on a
// desktop build or in tests: the placeholder logs what a network would be asked to do.

#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace lv {

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  /// Asks the network to fetch an interstitial for `adUnitId`.
  virtual void RequestInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  virtual void DestroyInterstitial() = 0;
};

/// Logs "interstitial requested" and "interstitial shown"; always ready once requested.
class PlaceholderAdvertService final : public AdvertService {
 public:
  void RequestInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady() const override { return loaded_; }
  void ShowInterstitial() override;
  void DestroyInterstitial() override { loaded_ = false; }

  int Requests() const { return requests_; }
  int Shown() const { return shown_; }

 private:
  bool loaded_ = false;
  int requests_ = 0;
  int shown_ = 0;
};

/// Engine-wide slot for the advert implementation; the placeholder by default.
class Adverts : public EngineService {
 public:
  explicit Adverts(Engine&) : service_(std::make_unique<PlaceholderAdvertService>()) {}
  AdvertService& Service() { return *service_; }
  AdvertService& Install(std::unique_ptr<AdvertService> service);

 private:
  std::unique_ptr<AdvertService> service_;
};

}  // namespace lv
