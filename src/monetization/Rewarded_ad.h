#pragma once
// A rewarded-video trigger: a click on the button on this object asks the live
// ad sequencer for a rewarded video of slot `argu` (one request a click,
// however often the trigger was enabled).

#include "monetization/ButtonClick.h"
#include "platform/core/Component.h"

namespace prowl {

class Rewarded_ad : public Component {
  PROWL_COMPONENT(Rewarded_ad, Component)
 public:
  int argu = 0;  // the ad slot

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Rewarded_ad>& t) { t.Field("argu", &Rewarded_ad::argu); }

 private:
  ButtonClick click_;
};

}  // namespace prowl
