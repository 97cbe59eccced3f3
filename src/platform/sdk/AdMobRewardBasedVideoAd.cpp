/*
 * Loads and shows rewarded videos through one SimulatedAd and turns its callbacks into events. The
 * callbacks capture the shared event block, not this object, so one that runs late still finds
 * valid memory. LoadAd keeps the request's background colour for the next Show.
 */
#include "platform/sdk/AdMobRewardBasedVideoAd.h"

namespace prowl {

void AdMobRewardBasedVideoAd::Events::Clear() {
  loaded.Clear();
  failedToLoad.Clear();
  opening.Clear();
  started.Clear();
  rewarded.Clear();
  closed.Clear();
  leavingApplication.Clear();
  completed.Clear();
}

AdMobRewardBasedVideoAd::AdMobRewardBasedVideoAd(SdkServices& sdk)
    : sdk_(sdk), ad_(sdk, "admob", AdFormat::RewardedVideo) {}

AdMobRewardBasedVideoAd::~AdMobRewardBasedVideoAd() {
  ad_.Destroy();
  // Callbacks may still hold the block, so it is emptied here instead of relying on the shared
  // pointer to free it.
  events_->Clear();
}

void AdMobRewardBasedVideoAd::LoadAd(const AdMobRequest& request, const std::string& adUnitId) {
  background_ = request.BackgroundColor();
  ad_.Load(
      adUnitId, false, [events = events_] { events->loaded.Raise(); },
      [events = events_](const std::string& message) { events->failedToLoad.Raise(message); }, request.ToJson());
}

bool AdMobRewardBasedVideoAd::IsLoaded() const { return ad_.IsLoaded(); }

void AdMobRewardBasedVideoAd::Show() {
  const AdNetworkSettings settings = sdk_.Network("admob").Settings();
  AdPresentation presentation;
  presentation.background = background_;
  presentation.opened = [events = events_] {
    events->opening.Raise();
    events->started.Raise();
  };
  // The reward is copied when Show is called, so later settings changes do not alter what this
  // video pays.
  presentation.watchedToEnd = [events = events_, reward = AdMobReward{settings.rewardType, settings.rewardAmount}] {
    events->completed.Raise();
    events->rewarded.Raise(reward);
  };
  presentation.clicked = [events = events_] { events->leavingApplication.Raise(); };
  presentation.closed = [events = events_](bool) { events->closed.Raise(); };
  if (!ad_.Show(std::move(presentation))) sdk_.LogLine("AdMob: the rewarded video is not ready to show");
}

}  // namespace prowl
