#include "platform/net/App.h"

#include "platform/core/World.h"

namespace prowl {

App& App::Of(World& world) { return world.System<App>(); }

}  // namespace prowl
