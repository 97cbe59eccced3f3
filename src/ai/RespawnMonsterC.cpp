/*
 * Runs as a single coroutine that Start launches: look up the tagged points, wait, spawn, then
 * schedule its own object's destruction, which happens on every path.
 */
#include "ai/RespawnMonsterC.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

namespace {
constexpr float kSpawnWait = 1.5f;  // (s) from the pick to the spawn
}  // namespace

void RespawnMonsterC::Start() { StartRoutine(Respawn()); }

Routine RespawnMonsterC::Respawn() {
  World& world = GetWorld();
  const std::vector<SceneObject*> points = world.FindAllWithTag(pointName);
  const int pick = Rng().Choose(points.size());
  if (pick < 0) {
    world.Destroy(Object(), delay + 1.0);
    co_return;
  }
  // Held as a Ref, not the raw pointer, because the point can be destroyed during the wait; the
  // test after it relies on this.
  const Ref<Transform> point(&points[static_cast<size_t>(pick)]->GetTransform());
  co_await Wait(kSpawnWait);
  if (!point) {
    Log(Object().Path(), ": the spawn point went away before the respawn; no creature comes back");
  } else if (!enemy) {
    Log(Object().Path(), ": RespawnMonsterC has no enemy template; no creature comes back");
  } else {
    // Both draws start at 0, so the copy lands in a square on one side of the point, at the
    // point's own height.
    const Vec3 offset(Rng().Range(0.f, randomPoint), 0.f, Rng().Range(0.f, randomPoint));
    world.Instantiate(*enemy, point->Position() + offset, point->Rotation());
  }
  world.Destroy(Object(), delay);
}

void RespawnMonsterC::Register(TypeBuilder<RespawnMonsterC>& t) {
  t.Field("enemy", &RespawnMonsterC::enemy)
      .Field("pointName", &RespawnMonsterC::pointName)
      .Field("delay", &RespawnMonsterC::delay)
      .Field("randomPoint", &RespawnMonsterC::randomPoint);
  t.Routine("Respawn", &RespawnMonsterC::Respawn);
}

PROWL_REGISTER_COMPONENT(RespawnMonsterC);

}  // namespace prowl
