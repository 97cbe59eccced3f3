#pragma once
// AdMob interstitials. Set-up makes the interstitial for the ad unit (AdMob's
// published test unit in test mode) and loads it; a closed one loads the
// next. A show without a loaded ad starts a load (unless one is under way,
// so repeated presses do not restart it) and answers false.

#include <memory>
#include <string>

#include "monetization/AdapterCallbacks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AdMobInterstitialAd.h"

namespace prowl {

class AdRunState;

class AdmobInit {
 public:
  AdmobInit(SdkServices& sdk, AdRunState& ads);

  void initialize(const std::string& id) { RequestInterstitial(id); }
  void RequestInterstitial(const std::string& adUnitId);
  bool ShowAdmob();

  Json DebugState() const;

  std::unique_ptr<AdMobInterstitialAd> interstitial;  // absent until set-up

 private:
  void Load();
  void Subscribe();

  SdkServices& sdk_;
  AdRunState& ads_;
  AdapterCallbacks callbacks_;
  int serial_ = 0;  // of the interstitial in use: answers for older ones only log
  bool loading_ = false;
};

}  // namespace prowl
