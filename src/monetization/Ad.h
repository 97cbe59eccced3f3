#pragma once
// An interstitial trigger: a click on the button on this object asks the live
// ad sequencer for an interstitial of slot `argu`.

#include "monetization/ButtonClick.h"
#include "platform/core/Component.h"

namespace prowl {

class Ad : public Component {
  PROWL_COMPONENT(Ad, Component)
 public:
  int argu = 0;  // the ad slot

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Ad>& t) { t.Field("argu", &Ad::argu); }

 private:
  ButtonClick click_;
};

}  // namespace prowl
