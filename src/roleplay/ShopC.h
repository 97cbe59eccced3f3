#pragma once
// A stall: a trigger volume where the key E opens the shop's windows while
// the player stands in it. It sells its goods at their database prices and
// buys the player's items and equipment back at half price. Open, it pauses
// the game and raises the shared `interacting` flag; leaving the volume does
// not close it. Rectangles in docs/roleplay-windows.md.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"
#include "platform/render/Texture.h"
#include "platform/ui/GuiStyle.h"

namespace prowl {

class InventoryC;
class ItemDataC;

class ShopC : public Component {
  PROWL_COMPONENT(ShopC, Component)
 public:
  static constexpr int kGoods = 8;

  std::array<int, kGoods> itemShopSlot{};       // usable item ids on sale; 0 empty
  std::array<int, kGoods> equipmentShopSlot{};  // equipment ids on sale
  AssetRef<Texture> button;                     // hint at the bottom centre while the player is inside
  std::string hint;                             // drawn over `button` ("E: Shop"); "" none
  Ref<SceneObject> database;                    // carries ItemDataC
  Ref<SceneObject> player;                      // the player, taken when it enters
  bool menu = false;
  bool shopMain = false;
  bool shopItem = false, shopEquip = false;    // buy pages
  bool itemInven = false, equipInven = false;  // sell pages
  bool sellwindow = false, buywindow = false;  // confirmations
  bool buyerror = false;
  std::string buyErrorLog = "Not Enough Cash";
  bool enter = false;
  int select = 0;
  bool full = false;
  int num = 1;
  std::string text = "1";  // the quantity field
  bool activateSelf = true;
  GUISkin skin;

  void OpenShop();
  void OnOffMenu();
  // `price` is the total to pay.
  void ShopBuy(int id, int slot, int price, int quan);
  // `price` is the unit price paid to the player.
  void ShopSell(int id, int slot, int price, int quan);
  // The quantity field's number: an optional "-" and digits; anything else is 0.
  static int Quantity(const std::string& field);

  void Update() override;
  void OnGUI() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  static void Register(TypeBuilder<ShopC>& t);

 private:
  InventoryC* Inventory() const;
  const ItemDataC* Database() const;
  void ShowPage(bool& page);
  void DrawMain();
  void DrawGoods(const ItemDataC& db, InventoryC& inventory);
  void DrawBag(const ItemDataC& db, InventoryC& inventory);
  void DrawTabsAndFooter(InventoryC& inventory, bool buying);
  void DrawBuyConfirmation(const ItemDataC& db);
  void DrawSellConfirmation(const ItemDataC& db, const InventoryC& inventory);
  void DrawError();

  TriggerOccupants inside_;
};

}  // namespace prowl
