#pragma once
// AdMob rewarded videos, on the SDK's one shared rewarded-video object. Its
// handlers are subscribed once, when the object is first taken, whichever
// path takes it (set-up, or a test-mode reload): one completion per video
// watched to the end, however often the ids are handed over. Loads keep the
// AdmobRewardLoaded marker; an opening video loads the next.
// No load is issued for an empty unit, nor while one is under way.

#include <string>
#include <vector>

#include "monetization/AdapterCallbacks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AdMobRewardBasedVideoAd.h"

namespace prowl {

class AdRunState;

class AdmobrewardedInit {
 public:
  AdmobrewardedInit(SdkServices& sdk, AdRunState& ads);
  ~AdmobrewardedInit();
  AdmobrewardedInit(const AdmobrewardedInit&) = delete;
  AdmobrewardedInit& operator=(const AdmobrewardedInit&) = delete;

  void initialize(const std::string& id);
  void Requestrewarded(const std::string& adUnitId);
  // The reload loop's request: the marker becomes "called" until the answer.
  void Loadreward();
  bool ShowAdmob();

  Json DebugState() const;

  AdMobRewardBasedVideoAd* rewarded = nullptr;  // the SDK's shared object, once taken
  std::string adID;

 private:
  void Take();

  SdkServices& sdk_;
  AdRunState& ads_;
  AdapterCallbacks callbacks_;
  std::vector<SubscriptionId> subscriptions_;
  bool loading_ = false;
};

}  // namespace prowl
