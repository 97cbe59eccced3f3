/*
 * Runs a shop window in which the player buys goods and sells from the bag. Boolean flags choose
 * what OnGUI draws: ShowPage switches between the main, goods and bag pages, while buywindow,
 * sellwindow and buyerror lay a smaller window on top. A press on a grid cell stores its index in
 * select, the confirmation turns that into an id and a price, and ShopBuy or ShopSell changes the
 * inventory. The page flags also tell those two whether they handle items or equipment.
 */
#include "roleplay/ShopC.h"

#include <cctype>

#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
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

namespace {

float HalfWidth() { return static_cast<float>(Screen::Width() / 2); }
// Goods, stacks and bag places: a 4-column grid of 80 px buttons.
Rect Cell(int index) {
  // Index 5 is column 1, row 1: 85 px left of the middle and 225 px down. The 85 px step leaves 5
  // px between buttons.
  return {HalfWidth() - 170.f + 85.f * static_cast<float>(index % 4), 140.f + 85.f * static_cast<float>(index / 4),
          80.f, 80.f};
}
std::string HoverText(const std::string& name, const std::string& description) { return name + "\n\n" + description; }

}  // namespace

InventoryC* ShopC::Inventory() const { return pickup::InventoryOf(player.Get()); }

const ItemDataC* ShopC::Database() const { return database ? database->GetComponent<ItemDataC>() : nullptr; }

// Reads a whole number with an optional leading minus. An empty field, a lone "-" or a wrong
// character, as in "3a", gives 0; the confirmations trade nothing for 0 or a negative number.
int ShopC::Quantity(const std::string& field) {
  const size_t start = !field.empty() && field[0] == '-' ? 1 : 0;
  if (start == field.size()) return 0;
  int64_t value = 0;
  for (size_t i = start; i < field.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(field[i]))) return 0;
    // Clamped after each digit, so the next multiplication by 10 stays well inside 64 bits however
    // long the field is.
    value = std::min<int64_t>(value * 10 + (field[i] - '0'), INT32_MAX);
  }
  return static_cast<int>(start ? -value : value);
}

void ShopC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  SceneObject* entered = inside_.Enter(other);
  if (!entered) return;
  // player becomes the object that holds the inventory, which need not be the one that entered;
  // without an inventory the entering object is kept.
  SceneObject* owner = pickup::InventoryOf(entered) ? &pickup::InventoryOf(entered)->Object() : entered;
  player = Ref<SceneObject>(*owner);
  enter = true;
}

void ShopC::OnTriggerExit(Collider& other) {
  // player stays set, so a window still open keeps its inventory after the player has left the
  // volume.
  if (other.CompareTag("Player") && inside_.Exit(other)) enter = false;
}

void ShopC::Update() {
  if (enter && activateSelf && Input::GetKeyDown(KeyCode::E)) OpenShop();
}

void ShopC::OpenShop() {
  // On opening, OnOffMenu clears the four other pages but not shopMain, so this line is what
  // brings up the main page.
  shopMain = true;
  OnOffMenu();
}

void ShopC::OnOffMenu() {
  World& world = GetWorld();
  if (menu) {
    SharedWorldValues::Of(world).interacting = false;
    menu = false;
    window_pause::Release(world);
    return;
  }
  if (window_pause::GamePaused(world)) return;
  // Opened from a button before the player came by: the player is the one tagged so.
  if (!Inventory()) player = Ref<SceneObject>(world.FindWithTag("Player"));
  if (!Inventory()) {
    Log(Object().Path(), ": no player with an inventory; the shop stays closed");
    return;
  }
  SharedWorldValues::Of(world).interacting = true;
  menu = true;
  // Leftovers of the last visit are dropped, or a confirmation could come back for an old select.
  buyerror = sellwindow = buywindow = false;
  shopItem = shopEquip = itemInven = equipInven = false;
  window_pause::Hold(world);
}

// price is the total for all quan units, unlike in ShopSell: three items at 30 arrive as 90, so
// the cash check covers the whole purchase.
void ShopC::ShopBuy(int id, int slot, int price, int quan) {
  (void)slot;
  InventoryC* inventory = Inventory();
  if (!inventory) return;
  if (inventory->cash < price) {
    Log(price);
    buyerror = true;
    buyErrorLog = "Not Enough Cash";
    return;
  }
  // Both calls answer true when there was no room. Cash is taken only after the goods are in, so a
  // refused purchase costs nothing.
  full = shopItem ? inventory->AddItem(id, quan) : inventory->AddEquipment(id);
  if (full) {
    buyerror = true;
    buyErrorLog = "Inventory Full";
    return;
  }
  inventory->cash -= price;
}

// price is for one unit. The open page decides which array slot points into, so itemInven must
// still match the page the slot was chosen on.
void ShopC::ShopSell(int id, int slot, int price, int quan) {
  (void)id;
  InventoryC* inventory = Inventory();
  if (!inventory) return;
  if (!itemInven) {
    if (slot < 0 || slot >= InventoryC::kBagPlaces) return;
    inventory->equipment[slot] = 0;
    inventory->AutoSortEquipment();
  } else {
    if (slot < 0 || slot >= InventoryC::kStacks) return;
    int& count = inventory->itemQuantity[slot];
    // Selling 5 from a stack of 2 sells 2. The clamp comes before the payment, so only units
    // really taken are paid for.
    if (count <= quan) quan = count;
    count -= quan;
    if (count <= 0) {
      // An emptied stack must lose its id too, or its place would still read as occupied; sorting
      // is needed only then.
      inventory->itemSlot[slot] = 0;
      count = 0;
      inventory->AutoSortItem();
    }
  }
  inventory->cash = AddSaturated(inventory->cash, MulSaturated(quan, price));
}

void ShopC::ShowPage(bool& page) {
  // page refers to one of these flags, so it has to be set after the clearing. Afterwards a single
  // page is open and a pending confirmation is gone.
  shopMain = shopItem = shopEquip = itemInven = equipInven = false;
  buywindow = sellwindow = false;
  page = true;
}

// ---- windows ----------------------------------------------------------------

void ShopC::OnGUI() {
  InventoryC* inventory = Inventory();
  const ItemDataC* db = Database();
  if (!inventory || !db) return;
  GUI::skin = &skin;
  if (!menu) {
    if (enter && activateSelf) DrawStationHint(button.Get(), hint);
    return;
  }
  // The flags are read afresh at each line, so a press in one window can already show its result
  // further down in the same pass.
  if (shopMain) DrawMain();
  if (shopItem || shopEquip) DrawGoods(*db, *inventory);
  if (itemInven || equipInven) DrawBag(*db, *inventory);
  if (buywindow) DrawBuyConfirmation(*db);
  if (sellwindow) DrawSellConfirmation(*db, *inventory);
  if (buyerror) DrawError();
}

void ShopC::DrawMain() {
  const float w = HalfWidth();
  GUI::Box({w - 150.f, 150.f, 300.f, 220.f}, "Shop");
  if (GUI::Button({w - 120.f, 200.f, 240.f, 56.f}, "Buy")) ShowPage(shopItem);
  if (GUI::Button({w - 120.f, 270.f, 240.f, 56.f}, "Sell")) ShowPage(itemInven);
  if (GUI::Button({w + 96.f, 154.f, 48.f, 48.f}, "X")) OnOffMenu();
}

void ShopC::DrawGoods(const ItemDataC& db, InventoryC& inventory) {
  const float w = HalfWidth();
  GUI::Box({w - 200.f, 90.f, 400.f, 440.f}, "Shop");
  const auto& goods = shopItem ? itemShopSlot : equipmentShopSlot;
  for (int i = 0; i < kGoods; ++i) {
    const int id = goods[i];
    GUIContent content;
    if (shopItem && id != 0 && db.HasUsable(id)) {
      const auto& item = db.usableItem[static_cast<size_t>(id)];
      content = GUIContent(std::string(), item.icon.Get(), HoverText(item.itemName, item.description));
    } else if (shopEquip && id != 0 && db.HasEquipment(id)) {
      const auto& piece = db.equipment[static_cast<size_t>(id)];
      content = GUIContent(std::string(), piece.icon.Get(), HoverText(piece.itemName, piece.description));
    }
    // An empty place has nothing to sell.
    if (GUI::Button(Cell(i), content) && id != 0 && !buywindow && !buyerror) {
      // The confirmation looks select up again on each pass, so the condition above ignores
      // presses while a window is open.
      select = i;
      buywindow = true;
    }
  }
  DrawTabsAndFooter(inventory, true);
}

void ShopC::DrawBag(const ItemDataC& db, InventoryC& inventory) {
  const float w = HalfWidth();
  GUI::Box({w - 200.f, 90.f, 400.f, 440.f}, itemInven ? "Items" : "Equipment");
  const int places = itemInven ? InventoryC::kStacks : InventoryC::kBagPlaces;
  for (int i = 0; i < places; ++i) {
    const int id = itemInven ? inventory.itemSlot[i] : inventory.equipment[i];
    GUIContent content;
    if (itemInven && id != 0 && db.HasUsable(id)) {
      const auto& item = db.usableItem[static_cast<size_t>(id)];
      content = GUIContent(std::to_string(inventory.itemQuantity[i]), item.icon.Get(),
                           HoverText(item.itemName, item.description));
    } else if (equipInven && id != 0 && db.HasEquipment(id)) {
      const auto& piece = db.equipment[static_cast<size_t>(id)];
      content = GUIContent(std::string(), piece.icon.Get(), HoverText(piece.itemName, piece.description));
    }
    // An empty place has nothing to buy back.
    if (GUI::Button(Cell(i), content) && id != 0 && !sellwindow && !buyerror) {
      select = i;
      sellwindow = true;
    }
  }
  DrawTabsAndFooter(inventory, false);
}

void ShopC::DrawTabsAndFooter(InventoryC& inventory, bool buying) {
  const float w = HalfWidth();
  // The same two tabs serve both modes: buying leads to the shop's pages, otherwise to the bag's.
  // ShowPage also closes an open confirmation, whose select belonged to the old grid.
  if (GUI::Button({w - 272.f, 110.f, 64.f, 48.f}, "Item")) ShowPage(buying ? shopItem : itemInven);
  if (GUI::Button({w - 272.f, 166.f, 64.f, 48.f}, "Equip")) ShowPage(buying ? shopEquip : equipInven);
  GUI::Box({w - 180.f, 430.f, 250.f, 90.f}, GUI::tooltip);
  GUI::Label({w + 80.f, 490.f, 110.f, 30.f}, "$ " + std::to_string(inventory.cash));
  if (GUI::Button({w + 146.f, 94.f, 48.f, 48.f}, "X")) OnOffMenu();
}

// The confirmations and the error box are windows of their own, so a press
// on them never reaches the grid under them.
void ShopC::DrawBuyConfirmation(const ItemDataC& db) {
  const int id = shopItem ? itemShopSlot[static_cast<size_t>(select)] : equipmentShopSlot[static_cast<size_t>(select)];
  const int price = shopItem ? db.UsableEntry(id).price : db.EquipmentEntry(id).price;
  const float w = HalfWidth();
  GUI::Window(
      21, {w - 150.f, 200.f, 300.f, 200.f},
      [this, id, price](int) {
        GUI::Label({20.f, 36.f, 260.f, 30.f}, "Price " + std::to_string(price));
        if (shopItem) {
          GUI::Label({20.f, 80.f, 120.f, 30.f}, "Quantity");
          text = GUI::TextField({150.f, 72.f, 100.f, 48.f}, text, 2);
          num = Quantity(text);
        }
        if (GUI::Button({20.f, 134.f, 120.f, 56.f}, "Buy")) {
          if (!shopItem) {
            ShopBuy(id, select, price, 1);
          } else if (num >= 1) {
            // Two items at 50 cost 100; the product saturates, so a huge price cannot wrap round
            // to a small one. A quantity below 1 buys nothing, yet the window closes.
            ShopBuy(id, select, MulSaturated(price, num), num);
          }
          buywindow = false;
        }
        if (GUI::Button({160.f, 134.f, 120.f, 56.f}, "Cancel")) buywindow = false;
      },
      "Buy");
}

void ShopC::DrawSellConfirmation(const ItemDataC& db, const InventoryC& inventory) {
  const int id =
      itemInven ? inventory.itemSlot[static_cast<size_t>(select)] : inventory.equipment[static_cast<size_t>(select)];
  if (id == 0) {  // the stack went since it was chosen
    sellwindow = false;
    return;
  }
  // The shop pays half, rounded down: 25 brings 12 and 1 brings 0.
  const int price = (itemInven ? db.UsableEntry(id).price : db.EquipmentEntry(id).price) / 2;
  const float w = HalfWidth();
  GUI::Window(
      22, {w - 150.f, 200.f, 300.f, 200.f},
      [this, id, price](int) {
        GUI::Label({20.f, 36.f, 260.f, 30.f}, "Price " + std::to_string(price));
        if (itemInven) {
          GUI::Label({20.f, 80.f, 120.f, 30.f}, "Quantity");
          text = GUI::TextField({150.f, 72.f, 100.f, 48.f}, text, 2);
          num = Quantity(text);
        }
        if (GUI::Button({20.f, 134.f, 120.f, 56.f}, "Sell")) {
          if (!itemInven) {
            ShopSell(id, select, price, 1);
          } else if (num >= 1) {
            // The unit price is passed on, since ShopSell multiplies after it has cut the quantity
            // to the stack.
            ShopSell(id, select, price, num);
          }
          sellwindow = false;
        }
        if (GUI::Button({160.f, 134.f, 120.f, 56.f}, "Cancel")) sellwindow = false;
      },
      "Sell");
}

// While buyerror is set both grids ignore presses, so OK must be pressed, or the shop closed and
// reopened, before another pick.
void ShopC::DrawError() {
  const float w = HalfWidth();
  GUI::Window(
      23, {w - 150.f, 230.f, 300.f, 140.f},
      [this](int) {
        GUI::Label({20.f, 36.f, 260.f, 30.f}, buyErrorLog);
        if (GUI::Button({90.f, 76.f, 120.f, 52.f}, "OK")) buyerror = false;
      },
      "Shop");
}

void ShopC::Register(TypeBuilder<ShopC>& t) {
  t.Field("itemShopSlot", &ShopC::itemShopSlot)
      .Field("equipmentShopSlot", &ShopC::equipmentShopSlot)
      .Field("button", &ShopC::button)
      .Field("database", &ShopC::database)
      .Field("player", &ShopC::player)
      .Field("menu", &ShopC::menu)
      .Field("shopMain", &ShopC::shopMain)
      .Field("shopItem", &ShopC::shopItem)
      .Field("shopEquip", &ShopC::shopEquip)
      .Field("itemInven", &ShopC::itemInven)
      .Field("equipInven", &ShopC::equipInven)
      .Field("sellwindow", &ShopC::sellwindow)
      .Field("buywindow", &ShopC::buywindow)
      .Field("buyerror", &ShopC::buyerror)
      .Field("buyErrorLog", &ShopC::buyErrorLog)
      .Field("enter", &ShopC::enter)
      .Field("select", &ShopC::select)
      .Field("full", &ShopC::full)
      .Field("num", &ShopC::num)
      .Field("text", &ShopC::text)
      .Field("activateSelf", &ShopC::activateSelf)
      .Field("skin", &ShopC::skin)
      .Field("hint", &ShopC::hint);
  t.Method("OpenShop", &ShopC::OpenShop).Method("OnOffMenu", &ShopC::OnOffMenu);
}

PROWL_REGISTER_COMPONENT(ShopC);

}  // namespace prowl
