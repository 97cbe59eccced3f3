#pragma once
// Vungle interstitials: recognised in the ad lists and the id record, never
// set up nor shown. The default ids are configuration (vungle.interstitial).

#include <string>

namespace prowl {

class Config;

class Vungle_Ads {
 public:
  explicit Vungle_Ads(const Config& config);

  std::string appID;
  std::string placementID;  // never set
  std::string placementID1;
  std::string placementID2;
  bool adInited = false;  // never set
};

}  // namespace prowl
