#include "MovementFixture.h"

namespace prowl::test {

PROWL_REGISTER_COMPONENT(MessageCounter);
PROWL_REGISTER_COMPONENT(StatusC);

}  // namespace prowl::test
