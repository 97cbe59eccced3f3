/*
 * Keeps at most one interstitial request on its way: initialize sets `preloading_` when it asks
 * for a load, and OnSdkEvent clears it when the SDK reports the outcome.
 */
#include "monetization/ApplovinInit.h"

#include "monetization/AdRunState.h"
#include "monetization/AdsSequence.h"
#include "platform/core/SceneObject.h"

namespace prowl {

void ApplovinInit::initialize(const std::string& id) {
  appLovin_.SetSdkKey(id);
  appLovin_.InitializeSdk();
  if (AdsSequence* sequencer = ads_.instance.Get()) appLovin_.SetUnityAdListener(sequencer->Object().Path());
  if (!appLovin_.IsInitialized() || preloading_ || appLovin_.HasPreloadedInterstitial()) return;
  // Set before the request, so a load message that arrives during the call still finds the flag to
  // clear.
  preloading_ = true;
  appLovin_.PreloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
  if (!appLovin_.IsInitialized() || !appLovin_.HasPreloadedInterstitial()) return false;
  appLovin_.ShowInterstitial();
  return true;
}

void ApplovinInit::OnSdkEvent(const std::string& event) {
  // Both outcomes end the request; were the failure left out, one failed load would keep
  // initialize from preloading again.
  if (event == "LOADEDINTER" || event == "LOADINTERFAILED") preloading_ = false;
}

Json ApplovinInit::DebugState() const {
  return Json{{"initialized", appLovin_.IsInitialized()},
              {"preloaded", appLovin_.HasPreloadedInterstitial()},
              {"preloading", preloading_}};
}

}  // namespace prowl
