/*
 * Registers MountLegacyC and exposes its five clips under their field names, so content can fill
 * them in; the class adds no behaviour of its own.
 */
#include "movement/MountLegacyC.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(MountLegacyC);

void MountLegacyC::Register(TypeBuilder<MountLegacyC>& t) {
  t.Field("idleAnimation", &MountLegacyC::idleAnimation)
      .Field("movingAnimation", &MountLegacyC::movingAnimation)
      .Field("getOnAnimation", &MountLegacyC::getOnAnimation)
      .Field("getOffAnimation", &MountLegacyC::getOffAnimation)
      .Field("ridingAnimation", &MountLegacyC::ridingAnimation);
}

}  // namespace prowl
