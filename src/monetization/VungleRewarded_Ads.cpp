#include "monetization/VungleRewarded_Ads.h"

#include "platform/scene/Config.h"

namespace prowl {

VungleRewarded_Ads::VungleRewarded_Ads()
    : appID(Config::Instance().GetString("vungle.rewarded.appID")),
      placementID1(Config::Instance().GetString("vungle.rewarded.placementID1")),
      placementID2(Config::Instance().GetString("vungle.rewarded.placementID2")) {}

}  // namespace prowl
