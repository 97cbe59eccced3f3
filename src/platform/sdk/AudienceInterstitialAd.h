#pragma once
// Audience Network interstitial (stand-in): one ad object for one placement,
// used once: after its impression it is no longer valid and a new object
// serves the next ad. Placement ids with a test-ad prefix
// ("VID_HD_16_9_46S_APP_INSTALL#...") serve test ads.
//
// Callbacks are raised on the network's thread; none after Dispose() or
// once the object is gone.

#include <memory>
#include <string>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SimulatedAd.h"

namespace prowl {

class SceneObject;

class AudienceInterstitialAd {
 public:
  struct Events {
    SdkEvent<> didLoad;
    SdkEvent<std::string> didFailWithError;
    SdkEvent<> willLogImpression;
    SdkEvent<> didClick;
    SdkEvent<> didClose;
    void Clear();
  };

  AudienceInterstitialAd(SdkServices& sdk, std::string placementId);
  ~AudienceInterstitialAd();
  AudienceInterstitialAd(const AudienceInterstitialAd&) = delete;
  AudienceInterstitialAd& operator=(const AudienceInterstitialAd&) = delete;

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
  SdkEvent<>& InterstitialAdDidLoad = events_->didLoad;
  SdkEvent<std::string>& InterstitialAdDidFailWithError = events_->didFailWithError;
  SdkEvent<>& InterstitialAdWillLogImpression = events_->willLogImpression;
  SdkEvent<>& InterstitialAdDidClick = events_->didClick;
  SdkEvent<>& InterstitialAdDidClose = events_->didClose;

 private:
  SdkServices& sdk_;
  std::string placementId_;
  std::string receiver_;
  SimulatedAd ad_;
};

}  // namespace prowl
