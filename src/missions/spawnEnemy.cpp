/*
 * Spawns copies of random templates at random points on a repeating timer. Start clears the
 * world's stop flag and sets the timer; Spawn raises the flag when count reaches SpawnLimit, after
 * which each tick returns early. The flag is shared through the world, so one spawner reaching its
 * limit stops the others too.
 */
#include "missions/spawnEnemy.h"

#include "game/WebMissionLink.h"
#include "missions/EnemyWaveStop.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"

namespace prowl {

namespace {
// Missions whose wave insects arrive ready to be caught in webs.
bool InsectMission(int mission) { return mission == 20 || mission == 21; }
}  // namespace

void spawnEnemy::Start() {
  // The link interface is held through its Component and cast back when used.
  questManager_ = Ref<Component>(dynamic_cast<Component*>(GetWorld().FindFirstComponent<WebMissionLink>()));
  EnemyWaveStop::Of(GetWorld()).stopEnemy = false;
  // The first copy comes after spawnTime, not at once.
  InvokeRepeating("Spawn", spawnTime, spawnTime);
}

void spawnEnemy::Spawn() {
  // Both picks are drawn before the stop check, so a stopped wave still advances the random
  // sequence. A negative pick is treated as nothing to choose from.
  const int a = Rng().Choose(spawnPoints.size());
  const int b = Rng().Choose(enemy.size());
  EnemyWaveStop& waves = EnemyWaveStop::Of(GetWorld());
  if (waves.stopEnemy) return;
  const Transform* point = a < 0 ? nullptr : spawnPoints[static_cast<size_t>(a)].Get();
  const SceneObject* pick = b < 0 ? nullptr : enemy[static_cast<size_t>(b)].Get();
  if (!point || !pick) {
    // Returns before count is raised, so a failed spawn does not use up the limit. With both
    // missing, the spawn point is the one named.
    Log(Object().Path(), ": a wave has no ", point ? "template" : "spawn point", "; nothing spawned");
    return;
  }
  SceneObject& copy = GetWorld().Instantiate(*pick, point->Position(), point->Rotation(), &GetTransform());
  ++count;
  SwitchOnInsectCapsule(copy);
  // Tested for equality after each increase: counting from 0 with a limit of 3, the third copy
  // stops the waves.
  if (count == SpawnLimit) waves.stopEnemy = true;
}

void spawnEnemy::SwitchOnInsectCapsule(SceneObject& copy) const {
  const auto* mission = dynamic_cast<const WebMissionLink*>(questManager_.Get());
  if (!mission || !InsectMission(mission->MissionIndex()) || !copy.CompareTag("insect")) return;
  if (auto* capsule = copy.GetComponentInChildren<CapsuleCollider>(true)) capsule->SetEnabled(true);
}

void spawnEnemy::Register(TypeBuilder<spawnEnemy>& t) {
  t.Field("enemy", &spawnEnemy::enemy)
      .Field("spawnPoints", &spawnEnemy::spawnPoints)
      .Field("spawnTime", &spawnEnemy::spawnTime)
      .Field("SpawnLimit", &spawnEnemy::SpawnLimit)
      .Field("count", &spawnEnemy::count);
  t.Method("Spawn", &spawnEnemy::Spawn);
}

PROWL_REGISTER_COMPONENT(spawnEnemy);

}  // namespace prowl
