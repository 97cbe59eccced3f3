#pragma once
// What the AdMob adapters ask with: the standard request of interstitials and
// rewarded videos, the plain request of banners, and AdMob's published test
// units (configuration adnetworks.networks.admob.testUnits, as the SDK has it).

#include <string>
#include <string_view>

#include "platform/sdk/AdMobRequest.h"
#include "platform/sdk/SdkServices.h"

namespace prowl {

// Not child-directed, and the house colour as the ad's background.
AdMobRequest StandardAdmobRequest();
AdMobRequest PlainAdmobRequest();
// `format` is "interstitial", "rewardedVideo" or "banner"; empty when not configured.
std::string AdmobTestUnit(SdkServices& sdk, std::string_view format);

}  // namespace prowl
