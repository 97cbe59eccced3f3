/*
 * Builds the requests and looks up the test units that the AdMob adapters share, so that
 * interstitials and rewarded videos ask with the same settings.
 */
#include "monetization/AdmobRequests.h"

namespace prowl {

AdMobRequest StandardAdmobRequest() {
  return AdMobRequest::Builder().TagForChildDirectedTreatment(false).AddExtra("color_bg", "9B30FF").Build();
}

AdMobRequest PlainAdmobRequest() { return AdMobRequest::Builder().Build(); }

std::string AdmobTestUnit(SdkServices& sdk, std::string_view format) {
  // The lookup goes to the SDK's settings on each call, and a format with no entry gives an empty
  // unit instead of an error.
  const auto& units = sdk.Network("admob").Settings().testUnits;
  const auto unit = units.find(std::string(format));
  return unit == units.end() ? std::string() : unit->second;
}

}  // namespace prowl
