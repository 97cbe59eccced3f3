/*
 * Registers the shared test components once, outside the header that several tests include.
 */
#include "MovementFixture.h"

namespace prowl::test {

PROWL_REGISTER_COMPONENT(MessageCounter);
PROWL_REGISTER_COMPONENT(StatusC);
PROWL_REGISTER_COMPONENT(AttackTriggerC);

}  // namespace prowl::test
