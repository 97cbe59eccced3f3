#pragma once
// Brings a creature back: at start it picks one of the objects tagged
// pointName at random and, 1.5 s later, spawns a copy of `enemy` up to
// randomPoint toward +x and +z of that point, with the point's rotation;
// then this object removes itself after `delay`. With no point it spawns
// nothing and goes after delay + 1. Placed on a child of a death body, so
// that removing itself leaves the carcass.

#include <string>

#include "platform/core/Component.h"

namespace prowl {

class RespawnMonsterC : public Component {
  PROWL_COMPONENT(RespawnMonsterC, Component)
 public:
  Ref<SceneObject> enemy;                // template of the creature
  std::string pointName = "SpawnPoint";  // tag of the spawn points
  float delay = 1.5f;                    // (s) from the spawn to this object's removal
  float randomPoint = 10.f;              // (units) largest offset on x and on z

  void Start() override;
  Routine Respawn();

  static void Register(TypeBuilder<RespawnMonsterC>& t);
};

}  // namespace prowl
