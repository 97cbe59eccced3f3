/*
 * Polls the rewarded-video markers in AdRunState and sets the button's interactable flag from
 * them.
 */
#include "monetization/adAvailable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace prowl {

namespace {
// True for Failed as well as for a video still on its way.
bool Waiting(AdAvailability marker) { return marker != AdAvailability::Loaded; }
}  // namespace

void adAvailable::Update() {
  Button* button = GetComponent<Button>();
  if (!button) return;
  const AdRunState& ads = AdRunState::Of(GetWorld());
  // Vungle's marker is not asked here: Loaded on Vungle alone leaves the button as it was.
  if (ads.EngineRewardLoaded == AdAvailability::Loaded || ads.AdmobRewardLoaded == AdAvailability::Loaded ||
      ads.FbRewardLoaded == AdAvailability::Loaded) {
    button->interactable = true;
  } else if (ads.EngineRewardLoaded == AdAvailability::Failed && Waiting(ads.AdmobRewardLoaded) &&
             Waiting(ads.FbRewardLoaded) && Waiting(ads.VungleRewardLoaded)) {
    button->interactable = false;
  }
}

void adAvailable::Register(TypeBuilder<adAvailable>&) {}

PROWL_REGISTER_COMPONENT(adAvailable);

}  // namespace prowl
