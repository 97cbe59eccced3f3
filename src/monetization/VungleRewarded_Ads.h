#pragma once
// Vungle rewarded videos: recognised in the ad lists and the id record, never
// set up nor shown (the VungleRewardLoaded marker stays "Failed"). The
// default ids are configuration (vungle.rewarded).

#include <string>

namespace prowl {

class Config;

class VungleRewarded_Ads {
 public:
  explicit VungleRewarded_Ads(const Config& config);

  std::string appID;
  std::string placementID;  // never set
  std::string placementID1;
  std::string placementID2;
  bool adInited = false;  // never set
};

}  // namespace prowl
