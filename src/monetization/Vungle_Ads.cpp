#include "monetization/Vungle_Ads.h"

#include "platform/scene/Config.h"

namespace prowl {

Vungle_Ads::Vungle_Ads()
    : appID(Config::Instance().GetString("vungle.interstitial.appID")),
      placementID1(Config::Instance().GetString("vungle.interstitial.placementID1")),
      placementID2(Config::Instance().GetString("vungle.interstitial.placementID2")) {}

}  // namespace prowl
