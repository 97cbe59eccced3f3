#pragma once
// The watch-video button's availability, read from the rewarded-video
// markers the ad adapters keep in the world's AdRunState.
//
// Every frame the button on this object can be pressed while some network
// has a video "Loaded", cannot while every network is "Failed" or "called"
// with EngineAds "Failed", and otherwise keeps its state.

#include "monetization/AdRunState.h"
#include "platform/core/Component.h"

namespace prowl {

class adAvailable : public Component {
  PROWL_COMPONENT(adAvailable, Component)
 public:
  void Update() override;

  static void Register(TypeBuilder<adAvailable>& t);
};

}  // namespace prowl
