/*
 * Gives `expGain` to the object tagged "Player" once, at start; without such an object or its
 * StatusC, nothing is given and nothing is retried.
 */
#include "combat/GainEXPC.h"

#include "combat/StatusC.h"
#include "platform/core/World.h"

namespace prowl {

void GainEXPC::Start() {
  player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
  if (SceneObject* found = player.Get()) {
    if (StatusC* status = found->GetComponent<StatusC>()) status->gainEXP(expGain);
  }
}

void GainEXPC::Register(TypeBuilder<GainEXPC>& t) {
  t.Field("expGain", &GainEXPC::expGain).Field("player", &GainEXPC::player);
}

PROWL_REGISTER_COMPONENT(GainEXPC);

}  // namespace prowl
