/*
 * Registers the component, so content can bind its events by name.
 */
#include "platform/ui/EventTrigger.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(EventTrigger);

}  // namespace prowl
