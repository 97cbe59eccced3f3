#pragma once
// A volley: spawns `continuous` carriers, one every `continuousDelay`
// seconds, each at a random one of its spawn points and stamped with the
// volley's attack and side; the volley's object goes after the last.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class BulletMultipleSpawnC : public Component {
  PROWL_COMPONENT(BulletMultipleSpawnC, Component)
 public:
  Ref<SceneObject> spawnPrefab;  // the carrier template
  std::vector<Ref<Transform>> randomSpawnPoint = std::vector<Ref<Transform>>(1);
  int continuous = 3;            // carriers to spawn
  float continuousDelay = 0.5f;  // (s) between spawns; <= 0 spawns at once and then every frame
  bool setRotation = false;      // keep only the heading at start
  std::string shooterTag = "Player";
  Ref<SceneObject> shooter;
  float wait = 0.f;  // (s) since the last spawn
  int sp = 0;        // carriers spawned so far
  int playerAttack = 5;

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<BulletMultipleSpawnC>& t);

 private:
  void SpawnOne();
};

}  // namespace prowl
