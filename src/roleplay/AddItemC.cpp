/*
 * Gives an item stack or a piece of equipment to the player who touches the pick-up, and removes
 * the pick-up only once the inventory has accepted it.
 */
#include "roleplay/AddItemC.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "roleplay/InventoryC.h"
#include "roleplay/PickUp.h"

namespace prowl {

void AddItemC::Awake() { pickup::Arm(*this, master, duration); }

void AddItemC::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) AddItemToPlayer(Ref<SceneObject>(other.Object()));
}

void AddItemC::AddItemToPlayer(Ref<SceneObject> other) {
  if (pickup::Taken(*this, master)) return;
  InventoryC* inventory = pickup::InventoryOf(other.Get());
  if (!inventory) return;
  // Both calls return true when there is no room. itemQuantity counts only for usable items;
  // equipment is added by id alone.
  const bool full =
      itemType == ItType::Usable ? inventory->AddItem(itemID, itemQuantity) : inventory->AddEquipment(itemID);
  // Leaves before the pop-up and the removal, so the player can come back with room.
  if (full) return;
  if (!textPopup.empty()) pickup::ShowPopUp(*this, popup, textPopup);
  pickup::Remove(*this, master);
}

void AddItemC::Register(TypeBuilder<AddItemC>& t) {
  t.Field("itemID", &AddItemC::itemID)
      .Field("itemQuantity", &AddItemC::itemQuantity)
      .Field("textPopup", &AddItemC::textPopup)
      .Field("itemType", &AddItemC::itemType)
      .Field("duration", &AddItemC::duration)
      .Field("master", &AddItemC::master)
      .Field("popup", &AddItemC::popup);
  t.Method("AddItemToPlayer", &AddItemC::AddItemToPlayer);
}

PROWL_REGISTER_COMPONENT(AddItemC);

}  // namespace prowl
