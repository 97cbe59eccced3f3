/*
 * Ties the click listener to the enabled state of the component, and looks up the world's live
 * sequencer at each click rather than once.
 */
#include "monetization/DestroyNativeBanner.h"

#include "monetization/AdsSequence.h"
#include "platform/core/World.h"

namespace prowl {

void DestroyNativeBanner::OnEnable() {
  // The listener holds a Ref instead of `this`, so a click after the component is gone ends at the
  // null check.
  click_.Attach(Object(), [self = Ref<DestroyNativeBanner>(this)] {
    const DestroyNativeBanner* trigger = self.Get();
    if (!trigger) return;
    if (AdsSequence* sequencer = AdRunState::Of(trigger->GetWorld()).instance.Get()) {
      sequencer->DestroyBannerAds();
      sequencer->NativeDestroy();
    }
  });
}

void DestroyNativeBanner::OnDisable() { click_.Detach(); }

PROWL_REGISTER_COMPONENT(DestroyNativeBanner);

}  // namespace prowl
