/*
 * Pays a random sum to the player who touches the pick-up. The trigger only filters by tag;
 * AddCashToPlayer does the rest and removes the pick-up last.
 */
#include "roleplay/AddCashC.h"

#include <string>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "roleplay/InventoryC.h"
#include "roleplay/PickUp.h"

namespace prowl {

void AddCashC::Awake() { pickup::Arm(*this, master, duration); }

void AddCashC::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) AddCashToPlayer(Ref<SceneObject>(other.Object()));
}

void AddCashC::AddCashToPlayer(Ref<SceneObject> other) {
  if (pickup::Taken(*this, master)) return;
  // Without an inventory nothing has changed yet, so the pick-up stays where it is.
  InventoryC* inventory = pickup::InventoryOf(other.Get());
  if (!inventory) return;
  const int amount = Rng().Range(cashMin, cashMax);
  // A plain + could overflow int on a very large balance, which is undefined in C++.
  inventory->cash = AddSaturated(inventory->cash, amount);
  pickup::ShowPopUp(*this, popup, "Money " + std::to_string(amount));
  pickup::Remove(*this, master);
}

void AddCashC::Register(TypeBuilder<AddCashC>& t) {
  t.Field("cashMin", &AddCashC::cashMin)
      .Field("cashMax", &AddCashC::cashMax)
      .Field("duration", &AddCashC::duration)
      .Field("master", &AddCashC::master)
      .Field("popup", &AddCashC::popup);
  t.Method("AddCashToPlayer", &AddCashC::AddCashToPlayer);
}

PROWL_REGISTER_COMPONENT(AddCashC);

}  // namespace prowl
