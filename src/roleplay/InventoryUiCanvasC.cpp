/*
 * Copies the player's inventory into canvas widgets on each Update and passes button operations
 * back to it. Start resolves the item database once into `db`, which Update and the tooltip read;
 * without it no icon is filled and a request for the tooltip hides it. The inventory is looked up
 * from `player` on each call, so no item state is kept here. Using, equipping and unequipping
 * change the inventory first, then show the tooltip of the same place again.
 */
#include "roleplay/InventoryUiCanvasC.h"

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roleplay/InventoryC.h"
#include "roleplay/ItemDataC.h"
#include "roleplay/PickUp.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// A template because usable items and equipment are separate record types that share these two
// field names. An unassigned widget is skipped.
template <class Entry>
void ShowIcon(const Ref<Image>& icon, const Entry& entry) {
  if (!icon) return;
  icon->sprite = entry.iconSprite;
  icon->color = entry.spriteColor;
}

void SetText(const Ref<Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

bool InBag(int slot) { return slot >= 0 && slot < InventoryC::kBagPlaces; }

}  // namespace

InventoryC* InventoryUiCanvasC::Inventory() const { return pickup::InventoryOf(player.Get()); }

void InventoryUiCanvasC::Start() {
  const InventoryC* inventory = Inventory();
  // An assigned database wins; otherwise the inventory's own is taken, which needs `player` to be
  // set before Start.
  if (!database && inventory) database = inventory->database;
  // Overwrites whatever `db` held, so `database` decides which tables are read.
  db = Ref<ItemDataC>(database ? database->GetComponent<ItemDataC>() : nullptr);
}

void InventoryUiCanvasC::Update() {
  // Placed before the early return below, so the tooltip follows the pointer even with no
  // inventory or database.
  if (tooltip && tooltip->ActiveSelf()) {
    if (RectTransform* place = tooltip->GetComponent<RectTransform>()) {
      place->position = Input::PointerInCanvas() + Vec2(kTooltipOffset, 0.f);
    }
  }
  const InventoryC* inventory = Inventory();
  const ItemDataC* items = db.Get();
  if (!inventory || !items) return;
  // Bounded by both sizes, as the widget list is a registered field and may differ in length: 12
  // icons fill 12, 20 icons fill the first 16.
  for (int i = 0; i < InventoryC::kStacks && i < static_cast<int>(itemIcons.size()); ++i) {
    // Unknown ids become 0 before the lookup; UsableEntry would otherwise write a log line on
    // every frame for the same bad id.
    ShowIcon(itemIcons[i], items->UsableEntry(items->HasUsable(inventory->itemSlot[i]) ? inventory->itemSlot[i] : 0));
  }
  for (int i = 0; i < InventoryC::kStacks && i < static_cast<int>(itemQty.size()); ++i) {
    const int count = inventory->itemQuantity[i];
    SetText(itemQty[i], count != 0 ? std::to_string(count) : std::string());
  }
  // Only the bag's places: the icons past them are left as they are.
  for (int i = 0; i < InventoryC::kBagPlaces && i < static_cast<int>(equipmentIcons.size()); ++i) {
    const int id = inventory->equipment[i];
    ShowIcon(equipmentIcons[i], items->EquipmentEntry(items->HasEquipment(id) ? id : 0));
  }
  // The order must match the type numbers of Worn: 0 weapon, 1 armour, 2 accessory.
  const Ref<Image>* worn[] = {&weaponIcons, &armorIcons, &accIcons};
  for (int type = 0; type < 3; ++type) {
    const int id = Worn(type);
    ShowIcon(*worn[type], items->EquipmentEntry(items->HasEquipment(id) ? id : 0));
  }
  SetText(moneyText, std::to_string(inventory->cash));
}

int InventoryUiCanvasC::Worn(int type) const {
  const InventoryC* inventory = Inventory();
  if (!inventory) return 0;
  return type == 2 ? inventory->accessoryEquip : type == 1 ? inventory->armorEquip : inventory->weaponEquip;
}

void InventoryUiCanvasC::UseItem(int itemSlot) {
  InventoryC* inventory = Inventory();
  if (!inventory) return;
  inventory->UseItem(itemSlot);
  // The place is read again after use: the stack may have run out, and the tooltip then shows what
  // the place holds now, or hides.
  ShowItemTooltip(itemSlot);
}

void InventoryUiCanvasC::EquipItem(int itemSlot) {
  InventoryC* inventory = Inventory();
  // The check comes before `equipment` is indexed, since the canvas has icons numbered 8 to 15
  // with no bag place behind them.
  if (!inventory || !InBag(itemSlot)) return;
  inventory->EquipItem(inventory->equipment[itemSlot], itemSlot);
  ShowEquipmentTooltip(itemSlot);
}

void InventoryUiCanvasC::UnEquip(int type) {
  InventoryC* inventory = Inventory();
  if (!inventory) return;
  inventory->UnEquip(Worn(type));
  ShowOnEquipTooltip(type);
}

void InventoryUiCanvasC::ShowItemTooltip(int slot) {
  const InventoryC* inventory = Inventory();
  const bool inStacks = slot >= 0 && slot < InventoryC::kStacks;
  // A place outside the stacks counts as id 0, which hides the tooltip.
  ShowTooltip(true, inventory && inStacks ? inventory->itemSlot[slot] : 0);
}

void InventoryUiCanvasC::ShowEquipmentTooltip(int slot) {
  const InventoryC* inventory = Inventory();
  ShowTooltip(false, inventory && InBag(slot) ? inventory->equipment[slot] : 0);
}

void InventoryUiCanvasC::ShowOnEquipTooltip(int type) { ShowTooltip(false, Worn(type)); }

// An empty place has nothing to describe: the tooltip hides.
void InventoryUiCanvasC::ShowTooltip(bool usable, int id) {
  const ItemDataC* items = db.Get();
  const bool known = items && (usable ? items->HasUsable(id) : items->HasEquipment(id));
  // Id 0 needs its own test because HasUsable and HasEquipment accept it as the "nothing" entry.
  if (id == 0 || !known) {
    HideTooltip();
    return;
  }
  // A generic lambda, so one body fills the tooltip from either record type.
  const auto show = [this](const auto& entry) {
    ShowIcon(tooltipIcon, entry);
    SetText(tooltipName, entry.itemName);
    SetText(tooltipText1, entry.description);
    SetText(tooltipText2, entry.description2);
    SetText(tooltipText3, entry.description3);
  };
  if (usable) {
    // Direct indexing is in range here: `known` has already checked the id against this table.
    show(items->usableItem[static_cast<size_t>(id)]);
  } else {
    show(items->equipment[static_cast<size_t>(id)]);
  }
  if (tooltip) tooltip->SetActive(true);
}

void InventoryUiCanvasC::HideTooltip() {
  if (tooltip) tooltip->SetActive(false);
}

void InventoryUiCanvasC::CloseMenu() {
  // The window's pause is released before the canvas object is switched off.
  window_pause::Release(GetWorld());
  Object().SetActive(false);
}

void InventoryUiCanvasC::OpenUsableTab() {
  if (usableTab) usableTab->SetActive(true);
  if (equipmentTab) equipmentTab->SetActive(false);
}

void InventoryUiCanvasC::OpenEquipmentTab() {
  if (usableTab) usableTab->SetActive(false);
  if (equipmentTab) equipmentTab->SetActive(true);
}

void InventoryUiCanvasC::Register(TypeBuilder<InventoryUiCanvasC>& t) {
  using C = InventoryUiCanvasC;
  t.Field("player", &C::player)
      .Field("moneyText", &C::moneyText)
      .Field("itemIcons", &C::itemIcons)
      .Field("itemQty", &C::itemQty)
      .Field("equipmentIcons", &C::equipmentIcons)
      .Field("weaponIcons", &C::weaponIcons)
      .Field("armorIcons", &C::armorIcons)
      .Field("accIcons", &C::accIcons)
      .Field("tooltip", &C::tooltip)
      .Field("tooltipIcon", &C::tooltipIcon)
      .Field("tooltipName", &C::tooltipName)
      .Field("tooltipText1", &C::tooltipText1)
      .Field("tooltipText2", &C::tooltipText2)
      .Field("tooltipText3", &C::tooltipText3)
      .Field("usableTab", &C::usableTab)
      .Field("equipmentTab", &C::equipmentTab)
      .Field("database", &C::database)
      .Field("db", &C::db);
  // The names are the callable operations of the canvas; renaming one here also means changing
  // whatever refers to it by name.
  t.Method("UseItem", &C::UseItem).Method("EquipItem", &C::EquipItem).Method("UnEquip", &C::UnEquip);
  t.Method("ShowItemTooltip", &C::ShowItemTooltip).Method("ShowEquipmentTooltip", &C::ShowEquipmentTooltip);
  t.Method("ShowOnEquipTooltip", &C::ShowOnEquipTooltip).Method("HideTooltip", &C::HideTooltip);
  t.Method("CloseMenu", &C::CloseMenu).Method("OpenUsableTab", &C::OpenUsableTab);
  t.Method("OpenEquipmentTab", &C::OpenEquipmentTab);
}

PROWL_REGISTER_COMPONENT(InventoryUiCanvasC);

}  // namespace prowl
