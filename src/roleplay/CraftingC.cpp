/*
 * Runs a crafting station that the player opens by standing in its trigger and pressing E. Start
 * resolves the databases and copies the listed recipes into craftingData, which the window then
 * reads. uiPage drives the window: 0 is closed, 1 the recipe list, 2 the recipe at `selection`.
 * OnOffMenu opens and closes it, and keeps the interacting flag and the pause hold in step with
 * it. Crafting checks the ingredients, adds the result, then removes what was used.
 */
#include "roleplay/CraftingC.h"

#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Gui.h"
#include "roleplay/InventoryC.h"
#include "roleplay/ItemDataC.h"
#include "roleplay/PickUp.h"
#include "roleplay/StationHint.h"
#include "roleplay/WindowPause.h"

namespace prowl {

InventoryC* CraftingC::Inventory() const { return pickup::InventoryOf(player.Get()); }

void CraftingC::Start() {
  if (!player) player = Ref<SceneObject>(GetWorld().FindWithTag("Player"));
  // A missing object or component leaves the reference empty: recipes then come out blank and
  // ingredient names as empty text. Both references must be set before GetCraftingData runs.
  itemdb = Ref<ItemDataC>(itemDatabase ? itemDatabase->GetComponent<ItemDataC>() : nullptr);
  craftdb = Ref<CraftingDataC>(craftingDatabase ? craftingDatabase->GetComponent<CraftingDataC>() : nullptr);
  GetCraftingData();
}

void CraftingC::GetCraftingData() {
  craftingData.clear();
  const CraftingDataC* recipes = craftdb.Get();
  // `id` is a copy, so falling back to 0 leaves craftingListId as it was. Each id adds exactly one
  // entry, a blank one when the table is missing or empty, so both lists keep the same order and
  // length.
  for (int id : craftingListId) {
    if (!recipes || id < 0 || static_cast<size_t>(id) >= recipes->craftingData.size()) {
      Log(Object().Path(), ": recipe id ", id, " is outside the recipe table; read as 0");
      id = 0;
    }
    craftingData.push_back(recipes && !recipes->craftingData.empty() ? recipes->craftingData[static_cast<size_t>(id)]
                                                                     : CraftData{});
  }
  const int count = static_cast<int>(craftingData.size());
  // Rounds up: 10 recipes at nine a page give 1 full page plus 1 for the remainder, so 2.
  maxPage = count / kPageSize + (count % kPageSize != 0 ? 1 : 0);
  Log(maxPage);
}

void CraftingC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  SceneObject* entered = inside_.Enter(other);
  InventoryC* inventory = pickup::InventoryOf(entered);
  if (!inventory) return;
  player = Ref<SceneObject>(inventory->Object());
  enter = true;
}

void CraftingC::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  SceneObject* left = inside_.Exit(other);
  // Only the object kept as `player` clears the flag; another tagged object leaving does not shut
  // the station for the one still inside.
  if (left && pickup::InventoryOf(left) && &pickup::InventoryOf(left)->Object() == player.Get()) enter = false;
}

void CraftingC::Update() {
  if (enter && activateSelf && Input::GetKeyDown(KeyCode::E)) OnOffMenu();
}

void CraftingC::OnOffMenu() {
  World& world = GetWorld();
  // Closing is handled before the pause check, so the pause this window holds cannot keep it open.
  // Each Hold below is matched by the Release here.
  if (uiPage >= 1) {
    SharedWorldValues::Of(world).interacting = false;
    uiPage = 0;
    window_pause::Release(world);
    return;
  }
  if (window_pause::GamePaused(world)) return;
  // The stored player may be gone or carry no inventory, so look it up once more before giving up.
  if (!Inventory()) player = Ref<SceneObject>(world.FindWithTag("Player"));
  if (!Inventory()) {
    Log(Object().Path(), ": no player with an inventory; the station stays closed");
    return;
  }
  SharedWorldValues::Of(world).interacting = true;
  uiPage = 1;
  window_pause::Hold(world);
  showError.clear();
}

// Null when `selection` is outside the list. The pointer lasts only until GetCraftingData rebuilds
// craftingData.
const CraftData* CraftingC::Shown() const {
  if (selection < 0 || static_cast<size_t>(selection) >= craftingData.size()) return nullptr;
  return &craftingData[static_cast<size_t>(selection)];
}

// `ingredient` must be 0 to 4, as the index is not checked here; both callers stop at
// kShownIngredients.
int& CraftingC::OwnedOf(int ingredient) {
  int* owned[] = {&itemQty1, &itemQty2, &itemQty3, &itemQty4, &itemQty5};
  return *owned[ingredient];
}

void CraftingC::ShowItemQuantity() {
  const CraftData* recipe = Shown();
  const InventoryC* inventory = Inventory();
  if (!recipe || !inventory) return;
  for (size_t k = 0; k < recipe->ingredient.size() && k < kShownIngredients; ++k) {
    const Ingredients& need = recipe->ingredient[k];
    int& owned = OwnedOf(static_cast<int>(k));
    if (need.itemType == ItType::Usable) {
      // Reset first, so an item the player does not carry shows 0 and not the count left from
      // another recipe.
      owned = 0;
      for (int i = 0; i < InventoryC::kStacks; ++i) {
        if (inventory->itemSlot[i] == need.itemId) {
          owned = inventory->itemQuantity[i];
          break;
        }
      }
    } else if (need.itemType == ItType::Equipment) {
      owned = inventory->CheckItem(need.itemId, 1, 0) ? 1 : 0;
    }
  }
}

// Changes nothing in the inventory and stops at the first shortfall. It goes through the whole
// recipe, including ingredients beyond the rows shown.
bool CraftingC::CheckIngredients() {
  const CraftData* recipe = Shown();
  const InventoryC* inventory = Inventory();
  if (!recipe || !inventory) return false;
  for (const Ingredients& need : recipe->ingredient) {
    if (!inventory->CheckItem(need.itemId, static_cast<int>(need.itemType), need.quantity)) {
      showError = "Not enought items";
      return false;
    }
  }
  return true;
}

// The result goes in first, so a recipe using up a stack still needs room
// for what it makes.
void CraftingC::AddandRemoveItem() {
  const CraftData* recipe = Shown();
  InventoryC* inventory = Inventory();
  if (!recipe || !inventory) return;
  const Ingredients& result = recipe->gotItem;
  const bool full = result.itemType == ItType::Usable ? inventory->AddItem(result.itemId, result.quantity)
                                                      : inventory->AddEquipment(result.itemId);
  // Nothing has been removed yet, so a craft that finds no room costs no ingredients.
  if (full) {
    showError = "Inventory Full";
    return;
  }
  for (const Ingredients& need : recipe->ingredient) {
    if (need.itemType == ItType::Usable) {
      inventory->RemoveItem(need.itemId, need.quantity);
    } else {
      inventory->RemoveEquipment(need.itemId);
    }
  }
  // The success text shares showError with the failures, since the recipe page has one message
  // label.
  showError = "You Got " + recipe->itemName;
}

std::string CraftingC::IngredientName(const Ingredients& ingredient) const {
  const ItemDataC* db = itemdb.Get();
  if (!db) return {};
  if (ingredient.itemType == ItType::Usable && db->HasUsable(ingredient.itemId)) {
    return db->usableItem[static_cast<size_t>(ingredient.itemId)].itemName;
  }
  if (ingredient.itemType == ItType::Equipment && db->HasEquipment(ingredient.itemId)) {
    return db->equipment[static_cast<size_t>(ingredient.itemId)].itemName;
  }
  return {};
}

// ---- window -----------------------------------------------------------------

void CraftingC::OnGUI() {
  GUI::skin = &uiSkin;
  if (uiPage == 0) {
    if (enter && activateSelf) DrawStationHint(button.Get(), hint);
    return;
  }
  // Two separate tests: a click in DrawList can set uiPage to 2, and the recipe is then drawn in
  // the same pass.
  if (uiPage == 1) DrawList();
  if (uiPage == 2) {
    if (const CraftData* recipe = Shown()) DrawRecipe(*recipe);
  }
}

void CraftingC::DrawList() {
  const float w = static_cast<float>(Screen::Width() / 2);
  const int count = static_cast<int>(craftingData.size());
  GUI::Box({w - 215.f, 70.f, 430.f, 500.f}, "Crafting Menu");
  if (GUI::Button({w + 175.f, 75.f, 33.f, 33.f}, "X")) {
    OnOffMenu();
    // Leave at once: a row below could set uiPage to 2 after the pause has been released.
    return;
  }
  // `page` is the index of the first recipe shown, not a page number. With 12 recipes and `page`
  // 9, k runs 0 to 2 and shows recipes 9 to 11.
  for (int k = 0; k < kPageSize && page + k < count; ++k) {
    if (GUI::Button({w - 175.f, 95.f + 50.f * static_cast<float>(k), 350.f, 40.f},
                    craftingData[static_cast<size_t>(page + k)].itemName)) {
      selection = page + k;
      ShowItemQuantity();
      uiPage = 2;
    }
  }
  // More than nine recipes: turn the list nine at a time.
  if (count <= kPageSize) return;
  if (GUI::Button({w - 215.f, 575.f, 60.f, 35.f}, "<") && page >= kPageSize) page -= kPageSize;
  // With 12 recipes, 0 + 9 < 12 moves on to 9; there 9 + 9 is past the end, so the button does
  // nothing.
  if (GUI::Button({w + 155.f, 575.f, 60.f, 35.f}, ">") && page + kPageSize < count) page += kPageSize;
}

void CraftingC::DrawRecipe(const CraftData& recipe) {
  const float w = static_cast<float>(Screen::Width() / 2);
  GUI::Box({w - 200.f, 70.f, 400.f, 300.f}, recipe.itemName);
  if (GUI::Button({w + 155.f, 75.f, 40.f, 40.f}, "X")) {
    // Keeps this recipe's message from showing on the next one opened.
    showError.clear();
    uiPage = 1;
    return;
  }
  GUI::Label({w - 50.f, 330.f, 200.f, 100.f}, showError);
  for (size_t k = 0; k < recipe.ingredient.size() && k < kShownIngredients; ++k) {
    const Ingredients& need = recipe.ingredient[k];
    const float y = 150.f + 20.f * static_cast<float>(k);
    GUI::Label({w - 180.f, y, 500.f, 100.f}, IngredientName(need));
    GUI::Label({w + 10.f, y, 500.f, 100.f}, std::to_string(need.quantity));
    GUI::Label({w + 40.f, y, 500.f, 100.f}, "(" + std::to_string(OwnedOf(static_cast<int>(k))) + ")");
  }
  if (GUI::Button({w - 60.f, 270.f, 120.f, 50.f}, "Craft")) {
    if (CheckIngredients()) AddandRemoveItem();
    // The labels show stored counts, not the live inventory, so they are refreshed after each
    // attempt. They were drawn above, so new numbers appear on the next pass.
    ShowItemQuantity();
  }
}

void CraftingC::Register(TypeBuilder<CraftingC>& t) {
  using C = CraftingC;
  t.Field("craftingListId", &C::craftingListId)
      .Field("craftingData", &C::craftingData)
      .Field("itemDatabase", &C::itemDatabase)
      .Field("craftingDatabase", &C::craftingDatabase)
      .Field("player", &C::player)
      .Field("uiSkin", &C::uiSkin)
      .Field("button", &C::button)
      .Field("hint", &C::hint)
      .Field("itemdb", &C::itemdb)
      .Field("craftdb", &C::craftdb)
      .Field("uiPage", &C::uiPage)
      .Field("page", &C::page)
      .Field("maxPage", &C::maxPage)
      .Field("selection", &C::selection)
      .Field("showError", &C::showError)
      .Field("enter", &C::enter)
      .Field("itemQty1", &C::itemQty1)
      .Field("itemQty2", &C::itemQty2)
      .Field("itemQty3", &C::itemQty3)
      .Field("itemQty4", &C::itemQty4)
      .Field("itemQty5", &C::itemQty5)
      .Field("activateSelf", &C::activateSelf);
  t.Method("OnOffMenu", &C::OnOffMenu).Method("GetCraftingData", &C::GetCraftingData);
  t.Method("ShowItemQuantity", &C::ShowItemQuantity).Method("AddandRemoveItem", &C::AddandRemoveItem);
}

PROWL_REGISTER_COMPONENT(CraftingC);

}  // namespace prowl
