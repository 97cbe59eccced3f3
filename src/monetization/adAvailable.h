#pragma once
// The watch-video button's availability, and the rewarded-video availability
// markers the ad adapters keep (shared for the whole run; main thread only:
// the adapters write them from SDK callbacks handed to the main thread).
//
// Every frame the button on this object can be pressed while some network
// has a video "Loaded", cannot while every network is "Failed" or "called"
// with EngineAds "Failed", and otherwise keeps its state.

#include "platform/core/Component.h"

namespace prowl {

// "called": a reload was asked for and its answer has not come yet.
enum class AdAvailability { Failed, Loaded, called };
PROWL_ENUM(AdAvailability, {"Failed", 0}, {"Loaded", 1}, {"called", 2})

class adAvailable : public Component {
  PROWL_COMPONENT(adAvailable, Component)
 public:
  static inline AdAvailability EngineRewardLoaded = AdAvailability::Failed;
  static inline AdAvailability AdmobRewardLoaded = AdAvailability::Failed;
  static inline AdAvailability FbRewardLoaded = AdAvailability::Failed;
  static inline AdAvailability VungleRewardLoaded = AdAvailability::Failed;  // no Vungle adapter writes it

  void Update() override;

  // The four markers by name, for `--dump scene`.
  static Json Markers();

  static void Register(TypeBuilder<adAvailable>& t);
};

}  // namespace prowl
