/*
 * Works with two ad objects at once: `rewardedVideoAd`, which is loading or ready, and `playing_`,
 * which is still on screen. The impression of a shown video calls initialize, where Retire moves
 * that video to `playing_` before the next is made and loaded. Serials tell the callbacks which
 * object they belong to. The completion event goes to the shared run state whichever object raises
 * it.
 */
#include "monetization/FacebookReward.h"

#include "monetization/AdRunState.h"
#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

FacebookReward::FacebookReward(SdkServices& sdk, AdRunState& ads) : sdk_(sdk), ads_(ads), callbacks_(sdk) {}

void FacebookReward::initialize(const std::string& id) {
  const std::string unit = ads_.TestMode() ? kTestPlacement : id;
  // Returns before anything is touched, so an empty id leaves the present object and its flags as
  // they were.
  if (unit.empty()) return;
  Unit_id = unit;
  // Must come before the serial and `shown_` change, since Retire reads both as values of the
  // outgoing object.
  Retire();
  rewardedVideoAd = std::make_unique<AudienceRewardedVideoAd>(sdk_, Unit_id);
  ++serial_;
  isLoaded = false;
  shown_ = false;
  if (AdsSequence* sequencer = ads_.instance.Get()) rewardedVideoAd->Register(sequencer->Object());
  Subscribe();
  loading_ = true;
  rewardedVideoAd->LoadAd();
}

void FacebookReward::Loadreward() {
  if (!isLoaded && !loading_) initialize(Unit_id);
  // Written last and in every case, even when no new load was started; the load callback later
  // turns it into Loaded.
  ads_.FbRewardLoaded = AdAvailability::called;
}

bool FacebookReward::ShowReward() {
  if (!rewardedVideoAd) return false;
  if (isLoaded) {
    Log("2");
    shown_ = rewardedVideoAd->Show();
    return shown_;
  }
  if (!loading_) initialize(Unit_id);
  return false;
}

// The object in use makes way for a new one: a shown video plays on.
void FacebookReward::Retire() {
  if (!rewardedVideoAd) return;
  if (shown_) {
    // There is room for one playing video, so one that has not reported its close gives way here.
    if (playing_) playing_->Dispose();
    playing_ = std::move(rewardedVideoAd);
    playingSerial_ = serial_;
  } else {
    rewardedVideoAd->Dispose();
    rewardedVideoAd.reset();
  }
  loading_ = false;
}

void FacebookReward::Subscribe() {
  const int serial = serial_;
  const auto current = [this, serial] { return serial == serial_; };
  rewardedVideoAd->RewardedVideoAdDidLoad.Subscribe(callbacks_.Wrap<>([this, current] {
    if (!current()) return;
    isLoaded = true;
    loading_ = false;
    ads_.FbRewardLoaded = AdAvailability::Loaded;
  }));
  rewardedVideoAd->RewardedVideoAdDidFailWithError.Subscribe(
      callbacks_.Wrap<std::string>([this, current](const std::string&) {
        if (current()) loading_ = false;
      }));
  rewardedVideoAd->RewardedVideoAdWillLogImpression.Subscribe(callbacks_.Wrap<>([this, current] {
    if (current()) initialize(Unit_id);
  }));
  // Not checked against the current serial: by the time a video completes, its impression has
  // normally put a newer object in use, and the check would drop the reward.
  rewardedVideoAd->RewardedVideoAdComplete.Subscribe(callbacks_.Wrap<>([this] { ads_.RaiseRewardedCompleted(); }));
  rewardedVideoAd->RewardedVideoAdDidClose.Subscribe(callbacks_.Wrap<>([this, serial] {
    // Say video 1 is shown and its impression makes object 2: `playingSerial_` is 1, so the close
    // of video 1 frees it. A close from an object with another serial leaves the playing one
    // alone.
    if (playing_ && serial == playingSerial_) playing_.reset();
  }));
}

Json FacebookReward::DebugState() const {
  return Json{{"Unit_id", PrintableText(Unit_id)},
              {"isLoaded", isLoaded},
              {"loading", loading_},
              {"object", rewardedVideoAd != nullptr},
              {"playing", playing_ != nullptr}};
}

}  // namespace prowl
