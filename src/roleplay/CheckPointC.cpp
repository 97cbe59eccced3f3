/*
 * Saves the position of a player who walks into the volume: the trigger keeps a reference to the
 * player, and SaveData reads the position through it.
 */
#include "roleplay/CheckPointC.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "roleplay/SavedPosition.h"

namespace prowl {

void CheckPointC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  player = Ref<SceneObject>(other.Object());
  SaveData();
}

void CheckPointC::SaveData() {
  // Empty when SaveData is called before anyone has touched the volume; then no key is written.
  const SceneObject* reached = player.Get();
  if (!reached) {
    Log(Object().Path(), ": no player reached the checkpoint; nothing is saved");
    return;
  }
  Prefs& prefs = Prefs::Of(GetWorld());
  // Groups the flag and the position, so Commit must follow both.
  Prefs::Batch batch(prefs);
  prefs.SetInt("PreviousSave", 10);
  saved_position::StoreShared(prefs, reached->GetTransform().Position());
  batch.Commit();
  Log("Saved");
}

void CheckPointC::Register(TypeBuilder<CheckPointC>& t) {
  t.Field("player", &CheckPointC::player);
  t.Method("SaveData", &CheckPointC::SaveData);
}

PROWL_REGISTER_COMPONENT(CheckPointC);

}  // namespace prowl
