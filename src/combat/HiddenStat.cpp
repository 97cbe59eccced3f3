/*
 * Ties each hidden ability's member to the name under which the type registry exposes it.
 */
#include "combat/HiddenStat.h"

namespace prowl {

void HiddenStat::Register(TypeBuilder<HiddenStat>& t) {
  t.Field("doubleJump", &HiddenStat::doubleJump)
      .Field("drainTouch", &HiddenStat::drainTouch)
      .Field("autoGuard", &HiddenStat::autoGuard)
      .Field("mpReduce", &HiddenStat::mpReduce);
}

}  // namespace prowl
