#include "roleplay/GlobalConditionC.h"

namespace prowl {

void GlobalConditionC::Register(TypeBuilder<GlobalConditionC>&) {}

PROWL_REGISTER_COMPONENT(GlobalConditionC);

}  // namespace prowl
