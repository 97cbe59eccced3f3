#pragma once
// Audience Network rewarded videos. Each ad object serves one video: set-up
// makes one for the placement (a fixed test placement in test mode) and
// loads it; the impression of a shown video makes and loads the next, while
// the one on screen is kept until it closes, so its completion still grants
// (once). A replaced object that was not shown is disposed of. Only the
// object in use reports its load (isLoaded, the FbRewardLoaded marker).
// Without a placement (outside test mode) no object is made.

#include <memory>
#include <string>

#include "monetization/AdapterCallbacks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AudienceRewardedVideoAd.h"

namespace prowl {

class AdRunState;

class FacebookReward {
 public:
  static constexpr const char* kTestPlacement = "VID_HD_16_9_46S_LINK#YOUR_PLACEMENT_ID";

  FacebookReward(SdkServices& sdk, AdRunState& ads);

  void initialize(const std::string& id);
  // The reload loop's request: the marker becomes "called".
  void Loadreward();
  bool ShowReward();

  Json DebugState() const;

  std::unique_ptr<AudienceRewardedVideoAd> rewardedVideoAd;
  bool isLoaded = false;
  std::string Unit_id;

 private:
  void Retire();
  void Subscribe();

  SdkServices& sdk_;
  AdRunState& ads_;
  AdapterCallbacks callbacks_;
  int serial_ = 0;  // of rewardedVideoAd
  bool loading_ = false;
  bool shown_ = false;  // rewardedVideoAd went on screen
  // The video on screen after its impression replaced it, until it closes.
  std::unique_ptr<AudienceRewardedVideoAd> playing_;
  int playingSerial_ = 0;
};

}  // namespace prowl
