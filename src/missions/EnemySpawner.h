#pragma once
// An area spawner that works while a "Player" is near: its x scale is the
// activation radius, its x and z scales the spawn area centred on it. At most
// `MaxObject` of its spawns live at once, one every `TimeSpawn` seconds, each
// dropped onto the ground below its point. Over its whole life it spawns no
// more objects than it has templates.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class EnemySpawner : public Component {
  PROWL_COMPONENT(EnemySpawner, Component)
 public:
  std::vector<Ref<SceneObject>> Objectman;  // templates
  float TimeSpawn = 3.f;                    // (s) shortest time between spawns
  int MaxObject = 10;                       // most spawns alive at once
  std::string PlayerTag = "Player";
  bool PlayerEnter = true;                  // works only while a PlayerTag object is nearer than the x scale
  double timetemp = 0.0;                    // (s game time) of the last spawn
  int indexSpawn = 0;                       // template of the next spawn
  int count = 0;                            // spawns so far
  std::vector<Ref<SceneObject>> spawnList;  // everything spawned; removed ones read as null
  bool OnActive = false;
  int ObjectsNumber = 0;  // spawns still alive, recounted every active frame

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<EnemySpawner>& t);

 private:
  bool PlayerNear() const;
  int AliveSpawns() const;
  Vec3 GroundedSpawnPoint();
};

}  // namespace prowl
