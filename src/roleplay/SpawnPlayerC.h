#pragma once
// The role-playing level's player spawner. When the level starts without a
// player (the first level of a new game), it spawns `player` here, points the
// main camera at it and keeps both across scene loads, so the same creature
// (its inventory, skills and quests with it) walks into the next level. When
// a kept player is already there (a teleport, a loaded save), it moves the
// player's root (a ridden mount with it) to the spawn point its statistics
// record names, and removes the level's own camera in favour of the kept one.
// Either way the shared position keys get the player's position.

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"

namespace prowl {

class SpawnPlayerC : public Component {
  PROWL_COMPONENT(SpawnPlayerC, Component)
 public:
  Ref<SceneObject> player;   // template of the playable creature
  Ref<SceneObject> mainCam;  // the camera tagged "MainCamera" once it has started

  // Set by the title screen when a save slot is loaded (the slot's position
  // wins over the spawn point); cleared by the next spawner. Kept by the world.
  static bool& OnLoadGame(World& world);

  void Start() override;

  static void Register(TypeBuilder<SpawnPlayerC>& t);

 private:
  void SpawnNewPlayer();
  void PlaceKeptPlayer(SceneObject& kept);
  void StorePosition(const SceneObject& placed);
};

}  // namespace prowl
