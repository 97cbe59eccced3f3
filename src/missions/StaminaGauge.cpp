/*
 * Shows or hides the sprint gauge and sets its fill from the player's stamina. While the player
 * reference is empty it is looked up each frame, so a player created later is found.
 */
#include "missions/StaminaGauge.h"

#include <algorithm>

#include "game/Show.h"
#include "movement/PlayerInputControllerC.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace prowl {

void StaminaGauge::LateUpdate() {
  if (!player) player = Ref<PlayerInputControllerC>(GetWorld().FindFirstComponent<PlayerInputControllerC>());
  const PlayerInputControllerC* sprinter = player.Get();
  // A maxStamina of 0 never counts as tired, and the same test guards the division below, where 30
  // of 120 gives a fill of 0.25.
  const bool tired = sprinter && sprinter->maxStamina > 0.f && sprinter->stamina < sprinter->maxStamina;
  Show(gauge, sprinter && (sprinter->sprint || tired));
  if (Image* bar = fill.Get(); bar && sprinter && sprinter->maxStamina > 0.f) {
    bar->fillAmount = std::clamp(sprinter->stamina / sprinter->maxStamina, 0.f, 1.f);
  }
}

void StaminaGauge::Register(TypeBuilder<StaminaGauge>& t) {
  t.Field("player", &StaminaGauge::player).Field("gauge", &StaminaGauge::gauge).Field("fill", &StaminaGauge::fill);
}

PROWL_REGISTER_COMPONENT(StaminaGauge);

}  // namespace prowl
