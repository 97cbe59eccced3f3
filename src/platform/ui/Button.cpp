#include "platform/ui/Button.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Button);

}  // namespace prowl
