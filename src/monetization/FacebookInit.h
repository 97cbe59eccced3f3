#pragma once
// Audience Network interstitials. Each ad object serves one ad: set-up
// disposes of the previous object, makes one for the placement (a fixed test
// placement in test mode) and loads it; the impression of a shown ad makes
// and loads the next. A show before the object has loaded answers false and
// makes a fresh one, unless a load is still under way. Without a placement
// (outside test mode) no object is made and shows answer false.

#include <memory>
#include <string>

#include "monetization/AdapterCallbacks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AudienceInterstitialAd.h"

namespace prowl {

class AdRunState;

class FacebookInit {
 public:
  static constexpr const char* kTestPlacement = "VID_HD_16_9_46S_APP_INSTALL#YOUR_PLACEMENT_ID";

  FacebookInit(SdkServices& sdk, AdRunState& ads);

  void Init_Fb(const std::string& id);
  bool ShowInterstitial();

  Json DebugState() const;

  std::unique_ptr<AudienceInterstitialAd> interstitialAd;
  bool isLoaded = false;
  std::string Unit_id;

 private:
  void Subscribe();

  SdkServices& sdk_;
  AdRunState& ads_;
  AdapterCallbacks callbacks_;
  int serial_ = 0;  // of the object in use: callbacks of older objects are dropped
  bool loading_ = false;
};

}  // namespace prowl
