/*
 * Spawns copies of randomly drawn templates around its object. Start draws the first template
 * index and starts the clock. Each Update settles whether the spawner is active, recounts the
 * living spawns and, once the interval has passed, takes a turn that ends by drawing the index for
 * the next one.
 */
#include "missions/EnemySpawner.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace prowl {

namespace {
constexpr float kGroundProbe = 1000.f;  // (units) straight down
}  // namespace

void EnemySpawner::Start() {
  indexSpawn = Rng().Range(0, static_cast<int>(Objectman.size()));
  timetemp = Time().time;
  Log("max :", indexSpawn);
}

void EnemySpawner::Update() {
  // With PlayerEnter off, the spawner works wherever the player is.
  OnActive = !PlayerEnter || PlayerNear();
  if (!OnActive) return;
  ObjectsNumber = AliveSpawns();
  // The range and null checks protect the dereference in the spawn below.
  const bool hasTemplate = indexSpawn >= 0 && static_cast<size_t>(indexSpawn) < Objectman.size() &&
                           Objectman[static_cast<size_t>(indexSpawn)];
  if (!hasTemplate || ObjectsNumber >= MaxObject || Time().time <= timetemp + TimeSpawn) return;
  timetemp = Time().time;
  const Vec3 point = GroundedSpawnPoint();
  // With three templates indexSpawn is 0 to 2. After one spawn a draw of 0 fails (1 < 1) and a
  // draw of 2 passes (1 < 3); once count is 3, no draw passes.
  if (count < indexSpawn + 1) {
    ++count;
    Log("counter :", count);
    Log("msg2");
    SceneObject& copy = GetWorld().Instantiate(*Objectman[static_cast<size_t>(indexSpawn)], point, IdentityQuat());
    spawnList.emplace_back(&copy);
  }
  indexSpawn = Rng().Range(0, static_cast<int>(Objectman.size()));
}

bool EnemySpawner::PlayerNear() const {
  const Vec3 self = GetTransform().Position();
  const float radius = GetTransform().LocalScale().x;
  for (const SceneObject* object : GetWorld().WithTag(PlayerTag)) {
    // Height counts in this distance, and a player exactly at the radius is outside.
    if (glm::length(object->GetTransform().Position() - self) < radius) return true;
  }
  return false;
}

int EnemySpawner::AliveSpawns() const {
  int alive = 0;
  // Removed spawns stay in the list as null and add 0.
  for (const Ref<SceneObject>& spawned : spawnList) alive += static_cast<bool>(spawned);
  return alive;
}

// A whole-unit offset inside the area (upper ends excluded), dropped onto
// whatever lies below it.
Vec3 EnemySpawner::GroundedSpawnPoint() {
  const Vec3 scale = GetTransform().LocalScale();
  // Truncated to whole units: an x scale of 5 gives 2, so dx runs from -2 to 1.
  const int halfX = static_cast<int>(std::trunc(scale.x / 2.f));
  const int dx = Rng().Range(-halfX, halfX);
  const int dz = Rng().Range(static_cast<int>(std::trunc(-scale.z / 2.f)), static_cast<int>(std::trunc(scale.z / 2.f)));
  const Vec3 candidate = GetTransform().Position() + Vec3(static_cast<float>(dx), 0.f, static_cast<float>(dz));
  RaycastHit hit;
  // The ray starts at the spawner's own height; without a hit the point stays at that height.
  if (GetWorld().System<PhysicsWorld>().Raycast(candidate, Vec3(0.f, -1.f, 0.f), hit, kGroundProbe)) return hit.point;
  return candidate;
}

void EnemySpawner::Register(TypeBuilder<EnemySpawner>& t) {
  t.Field("Objectman", &EnemySpawner::Objectman)
      .Field("TimeSpawn", &EnemySpawner::TimeSpawn)
      .Field("MaxObject", &EnemySpawner::MaxObject)
      .Field("PlayerTag", &EnemySpawner::PlayerTag)
      .Field("PlayerEnter", &EnemySpawner::PlayerEnter)
      .Field("timetemp", &EnemySpawner::timetemp)
      .Field("indexSpawn", &EnemySpawner::indexSpawn)
      .Field("count", &EnemySpawner::count)
      .Field("spawnList", &EnemySpawner::spawnList)
      .Field("OnActive", &EnemySpawner::OnActive)
      .Field("ObjectsNumber", &EnemySpawner::ObjectsNumber);
}

PROWL_REGISTER_COMPONENT(EnemySpawner);

}  // namespace prowl
