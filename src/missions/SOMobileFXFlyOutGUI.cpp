/*
 * Ends a banner's life: one call to FlyOutEnded starts the fly-out clip and schedules the banner's
 * removal.
 */
#include "missions/SOMobileFXFlyOutGUI.h"

#include "game/OnceLog.h"
#include "platform/animation/Animation.h"
#include "platform/core/World.h"

namespace prowl {

void SOMobileFXFlyOutGUI::FlyOutEnded() {
  Animation* clips = animatedObject ? animatedObject->GetComponent<Animation>() : nullptr;
  if (clips) {
    clips->Play();
  } else {
    LogOnce(GetWorld(),
            Object().Path() + ": SOMobileFXFlyOutGUI has no animatedObject with a clip player; the banner just goes");
  }
  // Reached with or without a clip player, so a banner lacking one still goes. The delay is fixed,
  // not taken from the clip's length.
  GetWorld().Destroy(Object(), kRemovalDelay);
}

void SOMobileFXFlyOutGUI::Register(TypeBuilder<SOMobileFXFlyOutGUI>& t) {
  t.Field("animatedObject", &SOMobileFXFlyOutGUI::animatedObject);
  t.Method("FlyOutEnded", &SOMobileFXFlyOutGUI::FlyOutEnded);
}

PROWL_REGISTER_COMPONENT(SOMobileFXFlyOutGUI);

}  // namespace prowl
