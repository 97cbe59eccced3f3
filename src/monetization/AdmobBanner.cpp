/*
 * Puts the two kinds of AdMob banner on screen and takes them off again. Each kind has its own
 * view, so asking for one leaves the other alone. Both requests follow the same order: the old
 * view goes, then a new one is made and loaded.
 */
#include "monetization/AdmobBanner.h"

#include "monetization/AdRunState.h"
#include "monetization/AdmobRequests.h"
#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"

namespace prowl {

namespace {
// Hides and destroys the view, and forgets it.
void TakeDown(std::unique_ptr<AdMobBannerView>& view) {
  // Having no view is normal, on a first request or a repeated DestroyBanner.
  if (!view) return;
  view->Hide();
  view->Destroy();
  view.reset();
}
}  // namespace

void AdmobBanner::RequestBanner(const std::string& adUnitId) {
  TakeDown(bannerView);
  adSize = kFixedSize;
  std::string unit = adUnitId;
  // The test unit replaces the id handed in, which is then not used at all.
  if (ads_.TestMode()) {
    Log("Admob banner Test_Ads");
    unit = AdmobTestUnit(sdk_, "banner");
  }
  bannerView = std::make_unique<AdMobBannerView>(sdk_, unit, adSize, kFixedX, kFixedY);
  bannerView->LoadAd(PlainAdmobRequest());
}

void AdmobBanner::RequestBannerLoding(const std::string& adUnitId) {
  TakeDown(bannerViewloading);
  bannerViewloading =
      std::make_unique<AdMobBannerView>(sdk_, adUnitId, AdMobAdSize::SmartBanner(), AdMobAdPosition::Top);
  bannerViewloading->LoadAd(PlainAdmobRequest());
}

void AdmobBanner::DestroyBanner() {
  Log("destroyed");
  TakeDown(bannerView);
  TakeDown(bannerViewloading);
}

Json AdmobBanner::DebugState() const {
  return Json{{"bannerView", bannerView != nullptr}, {"bannerViewloading", bannerViewloading != nullptr}};
}

}  // namespace prowl
