#pragma once
// The rewarded videos of the ad sequencer, as the skin shop sees them. Found
// as the first one in the world (the sequencer is kept across scene loads);
// while there is none the shop skips the video offer with a log line.

#include <functional>

namespace prowl {

class RewardedVideoLink {
 public:
  static constexpr const char* kPartnerName = "ad sequencer";
  using Handler = std::function<void()>;
  using Subscription = int;

  // Asks the rewarded waterfall of ad slot `slot` (0..4) for a video.
  virtual void ShowRewardedAds(int slot) = 0;
  // The rewarded-completed event: raised on the main thread, once per video
  // watched to the end. The id removes only this handler.
  virtual Subscription SubscribeRewardedCompleted(Handler handler) = 0;
  virtual void UnsubscribeRewardedCompleted(Subscription id) = 0;

 protected:
  ~RewardedVideoLink() = default;
};

}  // namespace prowl
