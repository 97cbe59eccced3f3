/*
 * Wraps one simulated ad and turns its load answers and presentation callbacks into events. The
 * callbacks hold the shared events block instead of this object, so they never reach through a
 * view that is gone.
 */
#include "platform/sdk/AdMobInterstitialAd.h"

namespace prowl {

void AdMobInterstitialAd::Events::Clear() {
  loaded.Clear();
  failedToLoad.Clear();
  opening.Clear();
  closed.Clear();
  leavingApplication.Clear();
}

AdMobInterstitialAd::AdMobInterstitialAd(SdkServices& sdk, std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), ad_(sdk, "admob", AdFormat::Interstitial) {}

AdMobInterstitialAd::~AdMobInterstitialAd() { Destroy(); }

void AdMobInterstitialAd::LoadAd(const AdMobRequest& request) {
  // Kept for Show, which receives no request. Each load replaces it, with nothing when the request
  // has no usable colour.
  background_ = request.BackgroundColor();
  ad_.Load(
      adUnitId_, false, [events = events_] { events->loaded.Raise(); },
      [events = events_](const std::string& message) { events->failedToLoad.Raise(message); }, request.ToJson());
}

bool AdMobInterstitialAd::IsLoaded() const { return ad_.IsLoaded(); }

void AdMobInterstitialAd::Show() {
  AdPresentation presentation;
  presentation.background = background_;
  presentation.opened = [events = events_] { events->opening.Raise(); };
  presentation.clicked = [events = events_] { events->leavingApplication.Raise(); };
  // The bool is ignored: closed is raised for either value.
  presentation.closed = [events = events_](bool) { events->closed.Raise(); };
  if (!ad_.Show(std::move(presentation))) ad_.Sdk().LogLine("AdMob: the interstitial is not ready to show");
}

void AdMobInterstitialAd::Destroy() {
  // The destructor calls this again after an explicit Destroy, so both steps have to bear
  // repeating.
  ad_.Destroy();
  events_->Clear();
}

}  // namespace prowl
