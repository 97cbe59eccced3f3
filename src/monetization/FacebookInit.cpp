/*
 * Runs a cycle of one-use ad objects: Init_Fb replaces the object and starts its load, the load
 * callback sets `isLoaded`, and the impression callback calls Init_Fb again. `loading_` marks a
 * load under way, so that repeated show requests do not restart it. Callbacks carry the serial of
 * their object, because those of a replaced object may still arrive.
 */
#include "monetization/FacebookInit.h"

#include "monetization/AdRunState.h"
#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

FacebookInit::FacebookInit(SdkServices& sdk, AdRunState& ads) : sdk_(sdk), ads_(ads), callbacks_(sdk) {}

void FacebookInit::Init_Fb(const std::string& id) {
  if (interstitialAd) interstitialAd->Dispose();
  interstitialAd.reset();
  isLoaded = false;
  loading_ = false;
  // `id` may refer to Unit_id itself, as the repeat calls pass it; the conditional makes a
  // temporary string first, so the assignment does not disturb its own source.
  Unit_id = ads_.TestMode() ? kTestPlacement : id;
  if (Unit_id.empty()) return;
  interstitialAd = std::make_unique<AudienceInterstitialAd>(sdk_, Unit_id);
  // Raised before Subscribe, which captures the new value. If object 1 is replaced by object 2, a
  // late load callback of object 1 compares 1 with 2 and cannot mark the new object as loaded.
  ++serial_;
  if (AdsSequence* sequencer = ads_.instance.Get()) interstitialAd->Register(sequencer->Object());
  Subscribe();
  loading_ = true;
  interstitialAd->LoadAd();
}

bool FacebookInit::ShowInterstitial() {
  if (!interstitialAd) return false;
  if (isLoaded) {
    Log("2");
    return interstitialAd->Show();
  }
  // Reached after a failed load, for example: this request answers false, but a later one may find
  // the new object loaded.
  if (!loading_) Init_Fb(Unit_id);
  return false;
}

void FacebookInit::Subscribe() {
  const int serial = serial_;
  const auto current = [this, serial] { return serial == serial_; };
  interstitialAd->InterstitialAdDidLoad.Subscribe(callbacks_.Wrap<>([this, current] {
    if (!current()) return;
    isLoaded = true;
    loading_ = false;
  }));
  interstitialAd->InterstitialAdDidFailWithError.Subscribe(
      callbacks_.Wrap<std::string>([this, current](const std::string& error) {
        Log(PrintableText(error));
        if (current()) loading_ = false;
      }));
  interstitialAd->InterstitialAdWillLogImpression.Subscribe(callbacks_.Wrap<>([this, current] {
    if (!current()) return;
    Init_Fb(Unit_id);
    Log("show");
  }));
}

Json FacebookInit::DebugState() const {
  return Json{{"Unit_id", PrintableText(Unit_id)},
              {"isLoaded", isLoaded},
              {"loading", loading_},
              {"object", interstitialAd != nullptr}};
}

}  // namespace prowl
