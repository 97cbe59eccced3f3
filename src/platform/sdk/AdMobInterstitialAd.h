#pragma once
// AdMob interstitial (stand-in): an ad object for one ad unit.
//
//   AdMobInterstitialAd ad(sdk, unitId);
//   ad.OnAdLoaded.Subscribe(sdk.HandOff().Wrap<>([] { ... }));
//   ad.LoadAd(request);  ...  if (ad.IsLoaded()) ad.Show();
//
// Events are raised on the network's thread. After a close the object can
// load again. No event is raised after Destroy() or once the object is gone
// (its destructor waits for a handler that is running).

#include <memory>
#include <string>

#include "platform/sdk/AdMobRequest.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SimulatedAd.h"

namespace prowl {

class AdMobInterstitialAd {
 public:
  struct Events {
    SdkEvent<> loaded;
    SdkEvent<std::string> failedToLoad;  // the network's message
    SdkEvent<> opening;
    SdkEvent<> closed;
    SdkEvent<> leavingApplication;  // the player clicked through
    void Clear();
  };

  AdMobInterstitialAd(SdkServices& sdk, std::string adUnitId);
  ~AdMobInterstitialAd();
  AdMobInterstitialAd(const AdMobInterstitialAd&) = delete;
  AdMobInterstitialAd& operator=(const AdMobInterstitialAd&) = delete;

  void LoadAd(const AdMobRequest& request);
  bool IsLoaded() const;
  // Main thread. Shows the loaded ad; does nothing (a log line) when none is loaded.
  void Show();
  void Destroy();
  const std::string& AdUnitId() const { return adUnitId_; }

 private:
  std::shared_ptr<Events> events_ = std::make_shared<Events>();

 public:
  SdkEvent<>& OnAdLoaded = events_->loaded;
  SdkEvent<std::string>& OnAdFailedToLoad = events_->failedToLoad;
  SdkEvent<>& OnAdOpening = events_->opening;
  SdkEvent<>& OnAdClosed = events_->closed;
  SdkEvent<>& OnAdLeavingApplication = events_->leavingApplication;

 private:
  std::string adUnitId_;
  std::optional<Color> background_;
  SimulatedAd ad_;
};

}  // namespace prowl
