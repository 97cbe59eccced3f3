/*
 * Fetches the world's stop flag and registers a scene-dump section that reads it from the world
 * being dumped.
 */
#include "missions/EnemyWaveStop.h"

#include "platform/core/World.h"
#include "platform/scene/SceneDump.h"

namespace prowl {

EnemyWaveStop& EnemyWaveStop::Of(World& world) { return world.System<EnemyWaveStop>(); }

namespace {
[[maybe_unused]] const bool kDumpSection = SceneDump::RegisterSection("spawnEnemy", [](World& world) {
  return Json{{"stopEnemy", EnemyWaveStop::Of(world).stopEnemy}};
});
}  // namespace

}  // namespace prowl
