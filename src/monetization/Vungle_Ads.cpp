/*
 * Copies the app id and both placement ids out of configuration at construction and does nothing
 * further.
 */
#include "monetization/Vungle_Ads.h"

#include "platform/scene/Config.h"

namespace prowl {

Vungle_Ads::Vungle_Ads(const Config& config)
    : appID(config.GetString("vungle.interstitial.appID")),
      placementID1(config.GetString("vungle.interstitial.placementID1")),
      placementID2(config.GetString("vungle.interstitial.placementID2")) {}

}  // namespace prowl
