#pragma once
// Keeps up to `maxAllowedItems` prey animals alive near the player: every
// `spawnDelay` seconds one appears at a child point of the spawner within
// `maxDistanceFromPlayer` of the player. Because the timer keeps running
// while the level is full, a place that opens is refilled in the next frame.
// The child points are read as world positions, so the spawner sits at the
// origin, unrotated and unscaled. A prey death or a far-away removal lowers
// the count (FoodSupply).

#include <vector>

#include "game/FoodSupply.h"
#include "platform/core/Component.h"

namespace prowl {

class FoodSpawner : public Component, public FoodSupply {
  PROWL_COMPONENT(FoodSpawner, Component)
 public:
  Ref<Transform> player;                       // the object tagged "Player" when empty
  std::vector<Ref<SceneObject>> spawnObjects;  // prey templates
  float spawnDelay = 3.f;                      // (s)
  int maxAllowedItems = 15;                    // most prey alive at once
  float maxDistanceFromPlayer = 25.f;          // (units) straight line from the player to a spawn point
  float timer = 0.f;                           // (s) since the last spawn
  int currentNumberOfItems = 0;                // prey alive, never below 0

  void Start() override;
  void Update() override;

  // FoodSupply.
  void decrementItem() override;

  static void Register(TypeBuilder<FoodSpawner>& t);

 private:
  void SpawnOne();
  const Transform* PointNearPlayer();
};

}  // namespace prowl
