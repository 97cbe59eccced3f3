#pragma once
// AdMob rewarded video (stand-in): the SDK's one shared rewarded-video
// object, sdk.AdMobRewardedVideo(). Each load names its ad unit.
//
// OnAdRewarded is raised only when the video ran to its end; a video closed
// earlier raises OnAdClosed alone. Events are raised on the network's thread.
// The object lives as long as the SdkServices, so subscribers that go away
// earlier must unsubscribe (keep the SubscriptionId).

#include <memory>
#include <string>

#include "platform/sdk/AdMobRequest.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SimulatedAd.h"

namespace prowl {

struct AdMobReward {
  std::string type;
  double amount = 0.0;
};

class AdMobRewardBasedVideoAd {
 public:
  struct Events {
    SdkEvent<> loaded;
    SdkEvent<std::string> failedToLoad;
    SdkEvent<> opening;
    SdkEvent<> started;
    SdkEvent<AdMobReward> rewarded;
    SdkEvent<> closed;
    SdkEvent<> leavingApplication;
    SdkEvent<> completed;
    void Clear();
  };

  explicit AdMobRewardBasedVideoAd(SdkServices& sdk);
  ~AdMobRewardBasedVideoAd();
  AdMobRewardBasedVideoAd(const AdMobRewardBasedVideoAd&) = delete;
  AdMobRewardBasedVideoAd& operator=(const AdMobRewardBasedVideoAd&) = delete;

  void LoadAd(const AdMobRequest& request, const std::string& adUnitId);
  bool IsLoaded() const;
  // Main thread. Shows the loaded video; does nothing (a log line) when none is loaded.
  void Show();

 private:
  SdkServices& sdk_;
  std::shared_ptr<Events> events_ = std::make_shared<Events>();

 public:
  SdkEvent<>& OnAdLoaded = events_->loaded;
  SdkEvent<std::string>& OnAdFailedToLoad = events_->failedToLoad;
  SdkEvent<>& OnAdOpening = events_->opening;
  SdkEvent<>& OnAdStarted = events_->started;
  SdkEvent<AdMobReward>& OnAdRewarded = events_->rewarded;
  SdkEvent<>& OnAdClosed = events_->closed;
  SdkEvent<>& OnAdLeavingApplication = events_->leavingApplication;
  SdkEvent<>& OnAdCompleted = events_->completed;

 private:
  std::optional<Color> background_;
  SimulatedAd ad_;
};

}  // namespace prowl
