#include "platform/ui/Graphic.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Graphic);

}  // namespace prowl
