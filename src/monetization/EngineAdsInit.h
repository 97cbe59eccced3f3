#pragma once
// EngineAds, the engine vendor's network: the SDK keeps its placements loaded
// by itself once initialised with the game id (in test mode with test ads
// and the "gdpr" consent record). A rewarded video's show result grants when
// it was watched to the end. Before set-up every show answers false.

#include <optional>
#include <string>

#include "monetization/AdapterCallbacks.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/EngineAds.h"

namespace prowl {

class AdRunState;

class EngineAdsInit {
 public:
  EngineAdsInit(SdkServices& sdk, AdRunState& ads);

  void initialize(const std::string& id);
  // The default placement.
  bool Show();
  bool ShowRewardedAd(const std::string& zone);
  // The reload loop's poll: the EngineRewardLoaded marker from the
  // readiness of placement Zone (the default one while there is none).
  void Loadreward();
  void HandleShowResult(EngineAdsShowResult result);

  Json DebugState() const;

  std::optional<std::string> Zone;  // the placement of the latest rewarded show request

 private:
  bool SetUp() const;

  EngineAds& engineAds_;
  AdRunState& ads_;
  AdapterCallbacks callbacks_;
};

}  // namespace prowl
