/*
 * Puts up the promotion picture and the banner when the panel is enabled and takes both down when
 * it is disabled.
 */
#include "monetization/ShowNativeBanner.h"

#include "game/PromotionPopUp.h"
#include "monetization/AdsSequence.h"
#include "platform/core/World.h"

namespace prowl {

// The promotion picture, where the scene has one, shows beside the banner.
void ShowNativeBanner::OnEnable() {
  if (PromotionPopUp* promotion = GetWorld().FindFirstComponent<PromotionPopUp>()) promotion->showPopUp();
  if (AdsSequence* sequencer = AdRunState::Of(GetWorld()).instance.Get()) sequencer->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::OnDisable() {
  // Looked up again rather than kept from OnEnable, so a picture or sequencer that has gone
  // meanwhile is skipped.
  if (PromotionPopUp* promotion = GetWorld().FindFirstComponent<PromotionPopUp>()) promotion->destroyPopUp();
  if (AdsSequence* sequencer = AdRunState::Of(GetWorld()).instance.Get()) sequencer->DestroyBannerAds();
}

PROWL_REGISTER_COMPONENT(ShowNativeBanner);

}  // namespace prowl
