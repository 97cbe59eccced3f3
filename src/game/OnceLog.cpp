/*
 * Logs a line only when inserting it into the world's set shows it is new.
 */
#include "game/OnceLog.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

OnceLog& OnceLog::Of(World& world) { return world.System<OnceLog>(); }

void OnceLog::Write(const std::string& line) {
  if (written_.insert(line).second) Log(line);
}

}  // namespace prowl
