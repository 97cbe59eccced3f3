/*
 * Fetches the run flag from the world, so callers given the same world share it.
 */
#include "movement/PlayerRunMode.h"

#include "platform/core/World.h"

namespace prowl {

PlayerRunMode& PlayerRunMode::Of(World& world) { return world.System<PlayerRunMode>(); }

}  // namespace prowl
