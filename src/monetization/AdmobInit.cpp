/*
 * Keeps one AdMob interstitial in use and one load at most under way for it. RequestInterstitial
 * replaces the ad and starts the cycle: a load is answered, ShowAdmob shows the ad, and closing it
 * starts the next load. Handlers run a frame or more after the SDK's call, so an answer can arrive
 * for an ad that was already replaced; the serial number tells such answers apart.
 */
#include "monetization/AdmobInit.h"

#include "monetization/AdRunState.h"
#include "monetization/AdmobRequests.h"
#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

AdmobInit::AdmobInit(SdkServices& sdk, AdRunState& ads) : sdk_(sdk), ads_(ads), callbacks_(sdk) {}

void AdmobInit::RequestInterstitial(const std::string& adUnitId) {
  std::string unit = adUnitId;
  if (ads_.TestMode()) {
    Log("Admob interstial Test_Ads");
    unit = AdmobTestUnit(sdk_, "interstitial");
  }
  interstitial = std::make_unique<AdMobInterstitialAd>(sdk_, unit);
  // The new number must be set before Subscribe, which copies it into the handlers. A load of ad 1
  // answered after ad 2 took over compares 1 with 2 and leaves loading_ alone.
  ++serial_;
  // The old ad's answer no longer clears this flag, so without the reset Load would return at once
  // and the new ad would never be asked for.
  loading_ = false;
  Subscribe();
  Load();
}

bool AdmobInit::ShowAdmob() {
  if (!interstitial) return false;
  if (interstitial->IsLoaded()) {
    interstitial->Show();
    return true;
  }
  // This press shows nothing, but the load it starts can serve a later one.
  Load();
  return false;
}

void AdmobInit::Load() {
  if (loading_) return;
  loading_ = true;
  interstitial->LoadAd(StandardAdmobRequest());
}

void AdmobInit::Subscribe() {
  const int serial = serial_;
  const auto answered = [this, serial] {
    if (serial == serial_) loading_ = false;
  };
  interstitial->OnAdLoaded.Subscribe(callbacks_.Wrap<>([answered] {
    Log("HandleInterstitialLoaded event received");
    answered();
  }));
  interstitial->OnAdFailedToLoad.Subscribe(callbacks_.Wrap<std::string>([answered](const std::string& message) {
    Log("HandleInterstitialFailedToLoad event received with message: ", PrintableText(message));
    answered();
  }));
  interstitial->OnAdOpening.Subscribe(callbacks_.Wrap<>([] { Log("HandleInterstitialOpened event received"); }));
  interstitial->OnAdClosed.Subscribe(callbacks_.Wrap<>([this, serial] {
    Log("HandleInterstitialClosed event received");
    // Only the ad in use loads its successor; closing a replaced one must not start a load on the
    // new one.
    if (serial == serial_) Load();
  }));
  interstitial->OnAdLeavingApplication.Subscribe(
      callbacks_.Wrap<>([] { Log("HandleInterstitialLeftApplication event received"); }));
}

Json AdmobInit::DebugState() const {
  if (!interstitial) return nullptr;
  return Json{
      {"unit", PrintableText(interstitial->AdUnitId())}, {"loaded", interstitial->IsLoaded()}, {"loading", loading_}};
}

}  // namespace prowl
