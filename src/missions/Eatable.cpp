/*
 * Registers the eaten share of a carcass under its name.
 */
#include "missions/Eatable.h"

namespace prowl {

void Eatable::Register(TypeBuilder<Eatable>& t) { t.Field("eatDone", &Eatable::eatDone); }

PROWL_REGISTER_COMPONENT(Eatable);

}  // namespace prowl
