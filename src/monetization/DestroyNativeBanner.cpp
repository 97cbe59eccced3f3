#include "monetization/DestroyNativeBanner.h"

#include "monetization/AdsSequence.h"

namespace prowl {

void DestroyNativeBanner::OnEnable() {
  click_.Attach(Object(), [] {
    if (AdsSequence* sequencer = AdsSequence::instance.Get()) {
      sequencer->DestroyBannerAds();
      sequencer->NativeDestroy();
    }
  });
}

void DestroyNativeBanner::OnDisable() { click_.Detach(); }

PROWL_REGISTER_COMPONENT(DestroyNativeBanner);

}  // namespace prowl
