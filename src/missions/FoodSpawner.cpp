/*
 * Spawns prey at child points near the player and keeps count of them. Update runs the timer and,
 * when the delay has passed and there is room, calls SpawnOne, which needs both a template and a
 * point in reach. The count rises only on a real spawn and falls through decrementItem, which
 * others must call.
 */
#include "missions/FoodSpawner.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

void FoodSpawner::Start() {
  if (!player) {
    if (SceneObject* tagged = GetWorld().FindWithTag("Player")) player = Ref<Transform>(&tagged->GetTransform());
  }
  const Transform& self = GetTransform();
  if (self.Position() != Vec3(0.f) || self.Rotation() != IdentityQuat() || self.LossyScale() != Vec3(1.f)) {
    Log(Object().Path(),
        ": the food spawner is not at the origin unrotated and unscaled; its points are read as "
        "world positions all the same");
  }
}

void FoodSpawner::Update() {
  timer += static_cast<float>(Time().DeltaTime());
  // The small tolerance keeps float rounding in the summed frame times from delaying a spawn by a
  // frame. The player check also guards the dereference in PointNearPlayer.
  if (timer + 1e-6f < spawnDelay || currentNumberOfItems >= maxAllowedItems || !player) return;
  // Reset before the attempt, so a try that finds no point waits a full delay again.
  timer = 0.f;
  SpawnOne();
}

void FoodSpawner::SpawnOne() {
  const int pick = Rng().Choose(spawnObjects.size());
  const SceneObject* prey = pick < 0 ? nullptr : spawnObjects[static_cast<size_t>(pick)].Get();
  if (!prey) return;
  const Transform* point = PointNearPlayer();
  if (!point) return;
  GetWorld().Instantiate(*prey, point->LocalPosition(), IdentityQuat());
  ++currentNumberOfItems;
}

// The child points in a random order, each tried once: the first within
// reach of the player, or none.
const Transform* FoodSpawner::PointNearPlayer() {
  std::vector<Transform*> points = GetTransform().Children();
  const Vec3 at = player->Position();
  for (size_t left = points.size(); left > 0; --left) {
    const size_t i = static_cast<size_t>(Rng().Range(0, static_cast<int>(left)));
    // Moves the drawn point behind the range still open: with three points the first draw goes to
    // slot 2 and the next picks from slots 0 and 1.
    std::swap(points[i], points[left - 1]);
    const Transform* candidate = points[left - 1];
    if (glm::length(candidate->LocalPosition() - at) <= maxDistanceFromPlayer) return candidate;
  }
  return nullptr;
}

void FoodSpawner::decrementItem() {
  // Stops at 0, since a negative count would let more than maxAllowedItems spawn.
  if (currentNumberOfItems > 0) --currentNumberOfItems;
}

void FoodSpawner::Register(TypeBuilder<FoodSpawner>& t) {
  t.Field("player", &FoodSpawner::player)
      .Field("spawnObjects", &FoodSpawner::spawnObjects)
      .Field("spawnDelay", &FoodSpawner::spawnDelay)
      .Field("maxAllowedItems", &FoodSpawner::maxAllowedItems)
      .Field("maxDistanceFromPlayer", &FoodSpawner::maxDistanceFromPlayer)
      .Field("timer", &FoodSpawner::timer)
      .Field("currentNumberOfItems", &FoodSpawner::currentNumberOfItems);
  t.Method("decrementItem", &FoodSpawner::decrementItem);
}

PROWL_REGISTER_COMPONENT(FoodSpawner);

}  // namespace prowl
