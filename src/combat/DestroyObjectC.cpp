/*
 * Schedules the removal of its object; `duration` is read at start, so later changes have no
 * effect.
 */
#include "combat/DestroyObjectC.h"

#include "platform/core/World.h"

namespace prowl {

void DestroyObjectC::Start() { GetWorld().Destroy(Object(), duration); }

void DestroyObjectC::Register(TypeBuilder<DestroyObjectC>& t) { t.Field("duration", &DestroyObjectC::duration); }

PROWL_REGISTER_COMPONENT(DestroyObjectC);

}  // namespace prowl
