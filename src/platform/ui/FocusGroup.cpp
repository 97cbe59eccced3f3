/*
 * Registers the FocusGroup component, whose single field is described in its header.
 */
#include "platform/ui/FocusGroup.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FocusGroup);

}  // namespace prowl
