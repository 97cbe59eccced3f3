#include "monetization/ShowNativeBanner.h"

#include "monetization/AdsSequence.h"

namespace prowl {

// The promotion image that would show beside the banner does not exist in this game.
void ShowNativeBanner::OnEnable() {
  if (AdsSequence* sequencer = AdsSequence::instance.Get()) sequencer->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::OnDisable() {
  if (AdsSequence* sequencer = AdsSequence::instance.Get()) sequencer->DestroyBannerAds();
}

PROWL_REGISTER_COMPONENT(ShowNativeBanner);

}  // namespace prowl
