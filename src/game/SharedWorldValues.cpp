#include "game/SharedWorldValues.h"

#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

SharedWorldValues& SharedWorldValues::Of(World& world) { return world.System<SharedWorldValues>(); }

namespace {
// Shown under the component's name, as content and tests know the values.
[[maybe_unused]] const bool kDumpSection = SceneDump::RegisterSection("GlobalConditionC", [](World& world) {
  const SharedWorldValues& values = SharedWorldValues::Of(world);
  return Json{{"eventVar", values.eventVar},
              {"freezeAll", values.freezeAll},
              {"freezePlayer", values.freezePlayer},
              {"interacting", values.interacting},
              {"playerId", values.playerId}};
});
}  // namespace

}  // namespace prowl
