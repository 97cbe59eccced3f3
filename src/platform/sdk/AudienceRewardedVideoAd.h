#pragma once
// Audience Network rewarded video (stand-in): one ad object for one
// placement, used once, like the interstitial. RewardedVideoAdComplete is
// raised only for a video watched to its end; one closed earlier raises
// RewardedVideoAdDidClose alone. Placement ids with a test-ad prefix
// ("VID_HD_16_9_46S_LINK#...") serve test ads.
//
// Callbacks are raised on the network's thread; none after Dispose() or
// once the object is gone.

#include <memory>
#include <string>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SimulatedAd.h"

namespace prowl {

class SceneObject;

class AudienceRewardedVideoAd {
 public:
  struct Events {
    SdkEvent<> didLoad;
    SdkEvent<std::string> didFailWithError;
    SdkEvent<> willLogImpression;
    SdkEvent<> didClick;
    SdkEvent<> didClose;
    SdkEvent<> complete;
    void Clear();
  };

  AudienceRewardedVideoAd(SdkServices& sdk, std::string placementId);
  ~AudienceRewardedVideoAd();
  AudienceRewardedVideoAd(const AudienceRewardedVideoAd&) = delete;
  AudienceRewardedVideoAd& operator=(const AudienceRewardedVideoAd&) = delete;

  // Names the scene object the game receives callbacks on (kept for the record).
  void Register(const SceneObject& receiver);
  void LoadAd();
  // Loaded, not shown yet and not disposed.
  bool IsValid() const;
  // Main thread. True when the ad went on screen.
  bool Show();
  void Dispose();
  const std::string& PlacementId() const { return placementId_; }

 private:
  std::shared_ptr<Events> events_ = std::make_shared<Events>();

 public:
  SdkEvent<>& RewardedVideoAdDidLoad = events_->didLoad;
  SdkEvent<std::string>& RewardedVideoAdDidFailWithError = events_->didFailWithError;
  SdkEvent<>& RewardedVideoAdWillLogImpression = events_->willLogImpression;
  SdkEvent<>& RewardedVideoAdDidClick = events_->didClick;
  SdkEvent<>& RewardedVideoAdDidClose = events_->didClose;
  SdkEvent<>& RewardedVideoAdComplete = events_->complete;

 private:
  SdkServices& sdk_;
  std::string placementId_;
  std::string receiver_;
  SimulatedAd ad_;
};

}  // namespace prowl
