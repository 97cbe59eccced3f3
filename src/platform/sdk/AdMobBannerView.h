#pragma once
// AdMob banner (stand-in): a strip on the screen that shows once its ad has
// loaded, until hidden or destroyed. Sizes and positions are the SDK's
// screen units, which the stand-in takes as logical pixels of the screen
// (placed when the view is made).
//
// Events are raised on the network's thread; none after Destroy().

#include <memory>
#include <string>

#include "platform/sdk/AdMobRequest.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SdkServices.h"

namespace prowl {

struct AdMobAdSize {
  int width = 320;
  int height = 50;
  bool smart = false;  // full screen width

  static AdMobAdSize Banner() { return {320, 50, false}; }
  static AdMobAdSize SmartBanner() { return {0, 50, true}; }
};

enum class AdMobAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdMobBannerView {
 public:
  struct Events {
    SdkEvent<> loaded;
    SdkEvent<std::string> failedToLoad;
    void Clear();
  };

  AdMobBannerView(SdkServices& sdk, std::string adUnitId, AdMobAdSize size, AdMobAdPosition position);
  // At a custom place: the top left corner (x, y).
  AdMobBannerView(SdkServices& sdk, std::string adUnitId, AdMobAdSize size, int x, int y);
  ~AdMobBannerView();
  AdMobBannerView(const AdMobBannerView&) = delete;
  AdMobBannerView& operator=(const AdMobBannerView&) = delete;

  // Main thread (all of these).
  void LoadAd(const AdMobRequest& request);
  void Show();
  void Hide();
  // Takes the banner off the screen for good; idempotent.
  void Destroy();

  bool IsDestroyed() const { return state_->destroyed.load(); }

 private:
  struct State {
    std::atomic<bool> destroyed{false};
    std::atomic<std::uint64_t> serial{0};
  };
  std::shared_ptr<Events> events_ = std::make_shared<Events>();

 public:
  SdkEvent<>& OnAdLoaded = events_->loaded;
  SdkEvent<std::string>& OnAdFailedToLoad = events_->failedToLoad;

 private:
  void Place(AdMobAdSize size, AdMobAdPosition position);
  void Record(const nlohmann::json& changes);

  SdkServices& sdk_;
  std::string adUnitId_;
  AdRect rect_;
  int spot_ = 0;
  std::size_t record_ = SdkRecorder::kNone;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace prowl
