#pragma once
// Timed enemy waves: every `spawnTime` seconds (the first after one
// interval) a random template appears at a random spawn point, as a child of
// the spawner, until one spawner of the level reaches its limit — which
// stops them all (EnemyWaveStop) until another spawner starts.

#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class spawnEnemy : public Component {
  PROWL_COMPONENT(spawnEnemy, Component)
 public:
  std::vector<Ref<SceneObject>> enemy;      // templates
  std::vector<Ref<Transform>> spawnPoints;  // position and rotation of each wave
  float spawnTime = 15.f;                   // (s) wave interval and delay before the first
  int SpawnLimit = 0;                       // spawning stops when count reaches it; 0 or less never stops
  int count = 0;

  void Start() override;
  void Spawn();

  static void Register(TypeBuilder<spawnEnemy>& t);

 private:
  Ref<Component> questManager_;  // the mission director, found at start (read for the mission index)
  void SwitchOnInsectCapsule(SceneObject& copy) const;
};

}  // namespace prowl
