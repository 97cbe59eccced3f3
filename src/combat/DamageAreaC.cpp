/*
 * Hurts the player's creature on entering a trigger volume. Entries and exits both go through
 * occupants_, and an entry it reports as an arrival can deal damage.
 */
#include "combat/DamageAreaC.h"

#include "combat/StatusC.h"
#include "game/OnceLog.h"
#include "platform/core/SceneObject.h"

namespace prowl {

void DamageAreaC::OnTriggerEnter(Collider& other) {
  // Comes before the tag test, so occupants_ hears of other objects too and their exits match an
  // entry.
  SceneObject* arrived = occupants_.Enter(other);
  if (!arrived || !arrived->CompareTag("Player")) return;
  if (StatusC* status = arrived->GetComponent<StatusC>()) {
    status->OnDamage(damage, static_cast<int>(Elementala::Normal));
  } else {
    LogOnce(GetWorld(), Object().Name() + ": " + arrived->Name() + " has no StatusC; the hazard does not hurt it");
  }
}

void DamageAreaC::OnTriggerExit(Collider& other) { occupants_.Exit(other); }

void DamageAreaC::Register(TypeBuilder<DamageAreaC>& t) { t.Field("damage", &DamageAreaC::damage); }

PROWL_REGISTER_COMPONENT(DamageAreaC);

}  // namespace prowl
