/*
 * Passes show requests to the SDK only once it is initialised and the placement is ready, and
 * otherwise answers false at once. A rewarded show also leaves its placement in `Zone`, which the
 * reload poll then checks. The result of that show comes back through the wrapped callback to
 * HandleShowResult, which raises the shared completion event.
 */
#include "monetization/EngineAdsInit.h"

#include "monetization/AdRunState.h"
#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"

namespace prowl {

EngineAdsInit::EngineAdsInit(SdkServices& sdk, AdRunState& ads)
    : engineAds_(sdk.GetEngineAds()), ads_(ads), callbacks_(sdk) {}

void EngineAdsInit::initialize(const std::string& id) {
  if (!ads_.TestMode()) {
    engineAds_.Initialize(id, false);
    return;
  }
  Log("Engine Test_Ads");
  engineAds_.Initialize(id, true);
  EngineAdsMetaData gdpr("gdpr");
  gdpr.Set("consent", "true");
  engineAds_.SetMetaData(gdpr);
}

bool EngineAdsInit::SetUp() const { return engineAds_.IsInitialized(); }

bool EngineAdsInit::Show() {
  if (!SetUp() || !engineAds_.IsReady()) return false;
  engineAds_.Show();
  return true;
}

bool EngineAdsInit::ShowRewardedAd(const std::string& zone) {
  // Remembered even if the show is refused below, so the next Loadreward polls the placement that
  // was wanted.
  Zone = zone;
  if (!SetUp() || !engineAds_.IsReady(zone)) return false;
  engineAds_.Show(
      zone, {callbacks_.Wrap<EngineAdsShowResult>([this](EngineAdsShowResult result) { HandleShowResult(result); })});
  return true;
}

void EngineAdsInit::Loadreward() {
  const bool ready = SetUp() && (Zone ? engineAds_.IsReady(*Zone) : engineAds_.IsReady());
  ads_.EngineRewardLoaded = ready ? AdAvailability::Loaded : AdAvailability::Failed;
}

void EngineAdsInit::HandleShowResult(EngineAdsShowResult result) {
  // Any other result, such as a video that was skipped, grants nothing.
  if (result == EngineAdsShowResult::Finished) ads_.RaiseRewardedCompleted();
}

Json EngineAdsInit::DebugState() const {
  return Json{{"initialized", SetUp()}, {"Zone", Zone ? Json(*Zone) : Json(nullptr)}};
}

}  // namespace prowl
