#pragma once
// The ad sequencer as the skin shop sees it. AdsSequence builds on this
// library and implements it; the shop finds the live sequencer by its type
// name ("AdsSequence") and skips the video offer, with a log line, while
// there is none.

#include <functional>

namespace prowl {

class RewardedVideoLink {
 public:
  using Handler = std::function<void()>;
  using Subscription = int;

  // Asks the rewarded waterfall of ad slot `slot` for a video.
  virtual void ShowRewardedAds(int slot) = 0;
  // The rewarded-completed event: raised on the main thread, once per video
  // watched to the end. The id removes only this handler.
  virtual Subscription SubscribeRewardedCompleted(Handler handler) = 0;
  virtual void UnsubscribeRewardedCompleted(Subscription id) = 0;

 protected:
  ~RewardedVideoLink() = default;
};

}  // namespace prowl
