/*
 * Registers the roll's switch, stamina cost and four direction clips by name, so code that knows
 * only the registry can reach them.
 */
#include "movement/DodgeSetting.h"

namespace prowl {

void DodgeSetting::Register(TypeBuilder<DodgeSetting>& t) {
  t.Field("canDodgeRoll", &DodgeSetting::canDodgeRoll)
      .Field("staminaUse", &DodgeSetting::staminaUse)
      .Field("dodgeForward", &DodgeSetting::dodgeForward)
      .Field("dodgeLeft", &DodgeSetting::dodgeLeft)
      .Field("dodgeRight", &DodgeSetting::dodgeRight)
      .Field("dodgeBack", &DodgeSetting::dodgeBack);
}

}  // namespace prowl
