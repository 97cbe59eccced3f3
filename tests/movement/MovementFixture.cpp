/*
 * Registers MessageCounter as a component, once, outside the shared header.
 */
#include "MovementFixture.h"

namespace prowl::test {

PROWL_REGISTER_COMPONENT(MessageCounter);

}  // namespace prowl::test
