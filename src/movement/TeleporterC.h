#pragma once
// A trigger volume that takes the player to another scene: the player's
// statistics record learns the spawn point to stand on there, every mount not
// being ridden is removed (the ridden one travels along with its rider), and
// teleportToMap is loaded. While the player rides (freezePlayer) only a
// teleporter that allows mounts takes it. A scene missing from the build list
// is one log line and nothing else.

#include <string>

#include "platform/core/Component.h"

namespace prowl {

class TeleporterC : public Component {
  PROWL_COMPONENT(TeleporterC, Component)
 public:
  std::string teleportToMap = "Level1";
  std::string spawnPointName = "PlayerSpawn1";
  bool allowMountEnter = true;

  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<TeleporterC>& t);
};

}  // namespace prowl
