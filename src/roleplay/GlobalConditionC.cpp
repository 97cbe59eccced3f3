/*
 * Packs the shared static values into JSON and hooks that into the scene dump as a section.
 */
#include "roleplay/GlobalConditionC.h"

#include "platform/scene/SceneDump.h"

namespace prowl {

Json GlobalConditionC::SharedState() {
  return Json{{"eventVar", eventVar},
              {"freezeAll", freezeAll},
              {"freezePlayer", freezePlayer},
              {"interacting", interacting},
              {"playerId", playerId}};
}

void GlobalConditionC::Register(TypeBuilder<GlobalConditionC>&) {}

PROWL_REGISTER_COMPONENT(GlobalConditionC);

namespace {
// The constant exists for its initializer, which registers the section during static
// initialization, before any world is needed.
[[maybe_unused]] const bool kSharedSection =
    SceneDump::RegisterSection("GlobalConditionC", [](World&) { return GlobalConditionC::SharedState(); });
}

}  // namespace prowl
