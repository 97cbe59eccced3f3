/*
 * Ties the button's click to the ad sequencer while the component is enabled, looking the
 * sequencer up anew at each click.
 */
#include "monetization/Rewarded_ad.h"

#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

void Rewarded_ad::OnEnable() {
  // Holds a Ref rather than this, so a click does nothing once the trigger is gone.
  click_.Attach(Object(), [self = Ref<Rewarded_ad>(this)] {
    const Rewarded_ad* trigger = self.Get();
    if (!trigger) return;
    if (AdsSequence* sequencer = AdRunState::Of(trigger->GetWorld()).instance.Get()) {
      sequencer->ShowRewardedAds(trigger->argu);
    } else {
      Log("Rewarded_ad: no ad sequencer; no ad is asked for");
    }
  });
}

void Rewarded_ad::OnDisable() { click_.Detach(); }

PROWL_REGISTER_COMPONENT(Rewarded_ad);

}  // namespace prowl
