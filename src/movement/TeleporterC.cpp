/*
 * Tests a collider that enters the trigger and, if it passes, hands the player over to another
 * scene. The tests all come before the first change, so a refused entry leaves the statistics
 * record and the mounts as they were. The load is requested last, once the record holds the spawn
 * point.
 */
#include "movement/TeleporterC.h"

#include "game/CreatureStatus.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(TeleporterC);

void TeleporterC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (SharedWorldValues::Of(GetWorld()).freezePlayer && !allowMountEnter) return;
  SceneManager& scenes = SceneManager::Of(GetWorld());
  // The player's capsule and its trigger sphere both enter: one teleport.
  if (scenes.LoadPending()) return;
  // A negative index means the name is not listed; finding that out after the mounts were told to
  // go would be too late.
  if (scenes.Scenes().IndexOf(teleportToMap) < 0) {
    Log(Object().Name(), ": no scene \"", teleportToMap, "\" in the build list; the teleporter does nothing");
    return;
  }
  // The search goes upward, so a collider on a child of the player still finds the record.
  CreatureStatus* status = other.Object().GetComponentInParent<CreatureStatus>();
  if (!status) {
    Log(Object().Name(), ": ", other.Object().Path(),
        " has no statistics record to carry the spawn point; no teleport");
    return;
  }
  status->SetSpawnPointName(spawnPointName);
  for (SceneObject* mount : GetWorld().FindAllWithTag("Mount")) mount->SendMessage("DestroySelf");
  scenes.LoadScene(teleportToMap);
}

void TeleporterC::Register(TypeBuilder<TeleporterC>& t) {
  t.Field("teleportToMap", &TeleporterC::teleportToMap)
      .Field("spawnPointName", &TeleporterC::spawnPointName)
      .Field("allowMountEnter", &TeleporterC::allowMountEnter);
}

}  // namespace prowl
