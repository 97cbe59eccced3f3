#pragma once
// The ad sequencer (AdsSequence) as the scenes' ad triggers and the mission
// screens see it. Its rewarded videos are RewardedVideoLink. Found as the
// first one in the world: it is kept across scene loads.

namespace prowl {

class AdSequencer {
 public:
  static constexpr const char* kPartnerName = "ad sequencer";

  // Interstitial waterfall of ad slot `slot` (0 menu, 1 success, 2 failure,
  // 3 rewarded and native, 4 loading screen).
  virtual void ShowInterstitialAds(int slot) = 0;
  // 0 requests the banner, 1 the loading-screen banner; other kinds do nothing.
  virtual void ShowBannerAds(int kind) = 0;
  virtual void DestroyBannerAds() = 0;

 protected:
  ~AdSequencer() = default;
};

}  // namespace prowl
