/*
 * Registers the Receiver component in one source file, outside the shared header.
 */
#include "UiTestFixture.h"

namespace prowl::test {
PROWL_REGISTER_COMPONENT(Receiver);
}  // namespace prowl::test
