/*
 * Loads and shows rewarded videos through an object that belongs to the SDK and outlives this
 * adapter. Set-up, the reload loop, a failed show and an opening video lead to Requestrewarded,
 * which takes the object if needed and lets one load run at a time. The handlers then clear the
 * loading flag, set the shared marker and pass a watched video on to AdRunState.
 */
#include "monetization/AdmobrewardedInit.h"

#include "monetization/AdRunState.h"
#include "monetization/AdmobRequests.h"
#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkText.h"

namespace prowl {

AdmobrewardedInit::AdmobrewardedInit(SdkServices& sdk, AdRunState& ads) : sdk_(sdk), ads_(ads), callbacks_(sdk) {}

// The shared object stays alive after this adapter, so its handlers have to be removed by hand.
// The indices follow the order in which Take subscribes; a handler added there needs its line
// here.
AdmobrewardedInit::~AdmobrewardedInit() {
  if (!rewarded) return;
  rewarded->OnAdLoaded.Unsubscribe(subscriptions_[0]);
  rewarded->OnAdFailedToLoad.Unsubscribe(subscriptions_[1]);
  rewarded->OnAdOpening.Unsubscribe(subscriptions_[2]);
  rewarded->OnAdRewarded.Unsubscribe(subscriptions_[3]);
  rewarded->OnAdClosed.Unsubscribe(subscriptions_[4]);
  rewarded->OnAdLeavingApplication.Unsubscribe(subscriptions_[5]);
}

void AdmobrewardedInit::initialize(const std::string& id) {
  adID = id;
  Requestrewarded(id);
}

void AdmobrewardedInit::Requestrewarded(const std::string& adUnitId) {
  // The second half keeps requests from piling up: a show that fails while a video loads doesn't
  // start that load again.
  if (adUnitId.empty() || loading_) return;
  Take();
  loading_ = true;
  rewarded->LoadAd(StandardAdmobRequest(), adUnitId);
}

void AdmobrewardedInit::Loadreward() {
  // Test mode asks for the test unit even if a video is loaded, and it needs no earlier
  // initialize, because Requestrewarded takes the object itself.
  if (ads_.TestMode()) {
    Log("Admob Rewarded Test_Ads");
    Requestrewarded(AdmobTestUnit(sdk_, "rewardedVideo"));
  } else if (!rewarded || !rewarded->IsLoaded()) {
    Requestrewarded(adID);
  }
  // Setting this after the request can't overwrite the answer, since the handlers run at the start
  // of a later frame.
  ads_.AdmobRewardLoaded = AdAvailability::called;
}

bool AdmobrewardedInit::ShowAdmob() {
  // Until the first request has taken the object there is nothing to ask, so the waterfall moves
  // on.
  if (!rewarded) return false;
  if (rewarded->IsLoaded()) {
    rewarded->Show();
    return true;
  }
  Requestrewarded(adID);
  return false;
}

void AdmobrewardedInit::Take() {
  // A second subscription would report each watched video twice, so the object is taken only once.
  if (rewarded) return;
  rewarded = &sdk_.AdMobRewardedVideo();
  subscriptions_ = {
      rewarded->OnAdLoaded.Subscribe(callbacks_.Wrap<>([this] {
        Log("HandlerewardedLoaded event received");
        loading_ = false;
        ads_.AdmobRewardLoaded = AdAvailability::Loaded;
      })),
      rewarded->OnAdFailedToLoad.Subscribe(callbacks_.Wrap<std::string>([this](const std::string& message) {
        Log("HandlerewardedFailedToLoad event received with message: ", PrintableText(message));
        // The flag is cleared on failure too, or no further load could be issued.
        loading_ = false;
        ads_.AdmobRewardLoaded = AdAvailability::Failed;
      })),
      rewarded->OnAdOpening.Subscribe(callbacks_.Wrap<>([this] {
        Log("HandlerewardedOpened event received");
        Requestrewarded(adID);  // the next video loads while this one plays
      })),
      rewarded->OnAdRewarded.Subscribe(
          callbacks_.Wrap<AdMobReward>([this](const AdMobReward&) { ads_.RaiseRewardedCompleted(); })),
      rewarded->OnAdClosed.Subscribe(callbacks_.Wrap<>([] { Log("HandlerewardedClosed event received"); })),
      rewarded->OnAdLeavingApplication.Subscribe(
          callbacks_.Wrap<>([] { Log("HandlerewardedLeftApplication event received"); })),
  };
}

Json AdmobrewardedInit::DebugState() const {
  return Json{{"adID", PrintableText(adID)},
              {"taken", rewarded != nullptr},
              {"loaded", rewarded && rewarded->IsLoaded()},
              {"loading", loading_}};
}

}  // namespace prowl
