/*
 * Connects the button to the live sequencer while the component is enabled. The handler looks the
 * sequencer up at each click, so one that was replaced meanwhile is not kept.
 */
#include "monetization/Ad.h"

#include "monetization/AdsSequence.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

void Ad::OnEnable() {
  click_.Attach(Object(), [self = Ref<Ad>(this)] {
    const Ad* trigger = self.Get();
    if (!trigger) return;
    if (AdsSequence* sequencer = AdRunState::Of(trigger->GetWorld()).instance.Get()) {
      sequencer->ShowInterstitialAds(trigger->argu);
    } else {
      Log("Ad: no ad sequencer; no ad is asked for");
    }
  });
}

void Ad::OnDisable() { click_.Detach(); }

PROWL_REGISTER_COMPONENT(Ad);

}  // namespace prowl
