/*
 * Reads the app id and two placement ids from configuration once, at construction; placementID
 * starts empty.
 */
#include "monetization/VungleRewarded_Ads.h"

#include "platform/scene/Config.h"

namespace prowl {

VungleRewarded_Ads::VungleRewarded_Ads(const Config& config)
    : appID(config.GetString("vungle.rewarded.appID")),
      placementID1(config.GetString("vungle.rewarded.placementID1")),
      placementID2(config.GetString("vungle.rewarded.placementID2")) {}

}  // namespace prowl
