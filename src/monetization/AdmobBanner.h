#pragma once
// AdMob banners: a fixed-size banner of 250 x 50 at (30, 250) on the mission
// panels (AdMob's published test unit in test mode), and a smart banner at
// the top of the loading screen. A new request of a kind first takes the
// previous banner of that kind off the screen; DestroyBanner takes both.

#include <memory>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AdMobBannerView.h"

namespace prowl {

class AdRunState;

class AdmobBanner {
 public:
  static constexpr AdMobAdSize kFixedSize{250, 50, false};
  static constexpr int kFixedX = 30;  // (SDK screen units)
  static constexpr int kFixedY = 250;

  AdmobBanner(SdkServices& sdk, AdRunState& ads) : sdk_(sdk), ads_(ads) {}

  void RequestBanner(const std::string& adUnitId);
  void RequestBannerLoding(const std::string& adUnitId);
  void DestroyBanner();

  Json DebugState() const;

  std::unique_ptr<AdMobBannerView> bannerView;
  std::unique_ptr<AdMobBannerView> bannerViewloading;
  AdMobAdSize adSize;

 private:
  SdkServices& sdk_;
  AdRunState& ads_;
};

}  // namespace prowl
