/*
 * Gives access to the world's own counters and adds them to the scene dump.
 */
#include "game/MissionProgress.h"

#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

MissionProgress& MissionProgress::Of(World& world) { return world.System<MissionProgress>(); }

namespace {
// Initialising this constant performs the registration; its value is not used afterwards.
[[maybe_unused]] const bool kDumpSection = SceneDump::RegisterSection("MissionProgress", [](World& world) {
  const MissionProgress& progress = MissionProgress::Of(world);
  return Json{
      {"EatCount", progress.EatCount}, {"CheckPoint", progress.CheckPoint}, {"currentScore", progress.currentScore}};
});
}  // namespace

}  // namespace prowl
