// The stall: buying and selling, the quantity field, opening and closing.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "roleplay/ShopC.h"

namespace prowl::test {
namespace {

class Shop : public RoleplayTest {
 protected:
  // Prices 25 and 41 are odd so that halving them shows the rounding. A 0 in the shop lists is an
  // empty place. The stall stands at z = 3 and its volume starts at z = 2, so the player at the
  // origin is outside.
  Shop() {
    db->usableItem[1].price = 25;
    db->usableItem[2].price = 10;
    db->equipment[3].price = 41;
    player->AddComponent<Rigidbody>().isKinematic = true;
    player->AddComponent<SphereCollider>().isTrigger = true;
    player->AddComponent<SphereCollider>().radius = 0.2f;
    SceneObject& stall = world.CreateObject("Stall");
    stall.GetTransform().SetPosition(Vec3(0.f, 0.f, 3.f));
    auto& volume = stall.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = Vec3(2.f, 2.f, 2.f);
    shop = &stall.AddComponent<ShopC>();
    shop->database = inventory->database;
    shop->itemShopSlot = {1, 0, 2, 0, 0, 0, 0, 0};
    shop->equipmentShopSlot = {3, 0, 0, 0, 0, 0, 0, 0};
    Step();
  }
  void WalkIn() {
    player->GetTransform().SetPosition(Vec3(0.f, 0.f, 3.f));
    Frames(2);
  }
  // The centre of goods, stack or bag place i on the open page.
  static Vec2 CellCentre(int i) { return {640.f - 170.f + 85.f * (i % 4) + 40.f, 140.f + 85.f * (i / 4) + 40.f}; }

  ShopC* shop = nullptr;
};

TEST_F(Shop, SellingPaysHalfThePriceForAtMostTheStack) {
  Stacks({{1, 4}, {2, 1}});
  inventory->cash = 0;
  shop->player = Ref<SceneObject>(*player);
  shop->itemInven = true;
  // The third argument is the price of one piece: 25 / 2 = 12 in whole numbers. Ten are asked for
  // but four are held, so 4 * 12 = 48 is paid.
  shop->ShopSell(1, 0, 25 / 2, 10);
  EXPECT_EQ(inventory->cash, 48);
  EXPECT_EQ(inventory->itemSlot[0], 2);  // the sold-out stack is gone, the next moved up
  shop->itemInven = false;
  inventory->equipment = {5, 3, 0, 0, 0, 0, 0, 0};
  // With itemInven off the sale goes to the equipment bag. 41 / 2 = 20 brings the cash from 48 to
  // 68, and place 1 is emptied.
  shop->ShopSell(3, 1, 41 / 2, 1);
  EXPECT_EQ(inventory->cash, 68);
  EXPECT_EQ(inventory->equipment, (std::array<int, 8>{5, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Shop, BuyingNeedsTheMoneyAndRoom) {
  shop->player = Ref<SceneObject>(*player);
  shop->shopItem = true;
  inventory->cash = 25;
  {
    LogCapture log;
    // Unlike in ShopSell, the third argument is the total: 3 pieces at 10 make 30. With 25 in cash
    // nothing is bought or paid.
    shop->ShopBuy(2, 2, 30, 3);
    EXPECT_TRUE(log.Contains("30"));
  }
  EXPECT_TRUE(shop->buyerror);
  EXPECT_EQ(shop->buyErrorLog, "Not Enough Cash");
  EXPECT_EQ(inventory->cash, 25);
  EXPECT_EQ(inventory->itemSlot[0], 0);

  shop->buyerror = false;
  inventory->cash = 30;
  shop->ShopBuy(2, 2, 30, 3);
  EXPECT_FALSE(shop->buyerror);
  EXPECT_EQ(inventory->cash, 0);
  EXPECT_EQ(inventory->itemQuantity[0], 3);

  // Fills the stacks with ids the shop does not sell, so item 1 has no stack to join. The database
  // grows to 40 because these ids lie beyond its 12 entries.
  for (int i = 0; i < InventoryC::kStacks; ++i) inventory->itemSlot[i] = 20 + i, inventory->itemQuantity[i] = 1;
  db->usableItem.resize(40);
  // Enough money for the 25, so that lack of room is the one reason left to refuse.
  inventory->cash = 100;
  shop->ShopBuy(1, 0, 25, 1);
  EXPECT_TRUE(shop->full);
  EXPECT_EQ(shop->buyErrorLog, "Inventory Full");
  EXPECT_EQ(inventory->cash, 100);
}

TEST_F(Shop, TheQuantityFieldReadsWholeNumbersOnly) {
  // The whole field must be a number: "3a" gives 0 and not 3. A negative number is passed on as it
  // is, so a 0 or less can come back.
  const std::pair<const char*, int> cases[] = {{"", 0},  {"ab", 0}, {"0", 0},   {"-3", -3},
                                               {"-", 0}, {"3a", 0}, {"12", 12}, {"07", 7}};
  for (auto [field, expected] : cases) EXPECT_EQ(ShopC::Quantity(field), expected) << '"' << field << '"';
}

TEST_F(Shop, EOpensItInsideTheVolumeOnlyAndLeavingKeepsItOpen) {
  Tap(KeyCode::E);
  EXPECT_FALSE(shop->menu);  // outside
  WalkIn();
  EXPECT_TRUE(shop->enter);
  world.time.timeScale = 0.0;  // another window holds the game
  Tap(KeyCode::E);
  EXPECT_FALSE(shop->menu);
  world.time.timeScale = 1.0;
  // Flags left over from an earlier visit; opening must go back to the main page and clear them.
  shop->shopItem = shop->buyerror = true;
  Tap(KeyCode::E);
  EXPECT_TRUE(shop->menu);
  EXPECT_TRUE(shop->shopMain);
  EXPECT_FALSE(shop->shopItem);
  EXPECT_FALSE(shop->buyerror);
  EXPECT_TRUE(SharedWorldValues::Of(world).interacting);
  EXPECT_EQ(world.time.timeScale, 0.0);
  player->GetTransform().SetPosition(Vec3(0.f, 0.f, 20.f));
  world.time.timeScale = 1.0;  // let the contacts run
  Frames(2);
  EXPECT_FALSE(shop->enter);
  EXPECT_TRUE(shop->menu);
  shop->OnOffMenu();
  EXPECT_FALSE(shop->menu);
  EXPECT_FALSE(SharedWorldValues::Of(world).interacting);
  EXPECT_EQ(world.time.timeScale, 1.0);
}

TEST_F(Shop, AButtonOpensItForThePlayerOrNotAtAll) {
  shop->OpenShop();  // the player never came by: the one tagged "Player"
  EXPECT_TRUE(shop->menu);
  EXPECT_EQ(shop->player.Get(), player);
  shop->OnOffMenu();
  // With the tag gone and the reference emptied there is no player to find, so the shop must stay
  // shut and leave game time running.
  player->SetTag("Untagged");
  shop->player = {};
  shop->OpenShop();
  EXPECT_FALSE(shop->menu);
  EXPECT_EQ(world.time.timeScale, 1.0);
}

TEST_F(Shop, BuyingThreeThroughTheWindowsAndEmptyPlacesOpenNothing) {
  inventory->cash = 100;
  WalkIn();
  Tap(KeyCode::E);
  Click({640.f, 228.f});  // "Buy"
  ASSERT_TRUE(shop->shopItem);
  Click(CellCentre(1));  // an empty place
  EXPECT_FALSE(shop->buywindow);
  Click(CellCentre(0));
  ASSERT_TRUE(shop->buywindow);
  // The click puts the field in focus. It starts with "1", so Backspace clears it before the "3"
  // is typed; otherwise the field would read "13".
  Click({640.f + 50.f, 200.f + 96.f});  // the quantity field
  Tap(KeyCode::Backspace);
  input.AddText("3");
  Step();
  EXPECT_EQ(shop->text, "3");
  Click({490.f + 80.f, 200.f + 162.f});  // "Buy"
  EXPECT_FALSE(shop->buywindow);
  // 3 * 25 = 75 is taken from 100.
  EXPECT_EQ(inventory->cash, 25);
  EXPECT_EQ(inventory->itemQuantity[0], 3);

  Click(CellCentre(0));
  LogCapture log;
  // The field still holds "3" from the first purchase, so the window asks for the same total
  // again.
  Click({570.f, 362.f});  // "Buy" 3 more: 75 with 25 left
  EXPECT_TRUE(shop->buyerror);
  EXPECT_TRUE(log.Contains("75"));
  Click({640.f, 230.f + 102.f});  // "OK"
  EXPECT_FALSE(shop->buyerror);

  Click({640.f - 240.f, 190.f});  // "Equip" tab, then sell nothing from an empty bag
  EXPECT_TRUE(shop->shopEquip);
  Click({640.f + 170.f, 118.f});  // "X"
  EXPECT_FALSE(shop->menu);
  EXPECT_EQ(inventory->cash, 25);
}

TEST_F(Shop, SellingFromEmptyPlacesOpensNoConfirmation) {
  Stacks({{1, 2}});
  inventory->cash = 0;
  WalkIn();
  Tap(KeyCode::E);
  Click({640.f, 298.f});  // "Sell"
  ASSERT_TRUE(shop->itemInven);
  // Place 5 is column 1 of row 1, at (595, 265). One stack is held, so this place is empty.
  Click(CellCentre(5));
  EXPECT_FALSE(shop->sellwindow);
  Click(CellCentre(0));
  ASSERT_TRUE(shop->sellwindow);
  Click({570.f, 362.f});  // "Sell" one (the field still says 1)
  // Half of 25 in whole numbers, for one of the two pieces.
  EXPECT_EQ(inventory->cash, 12);
  EXPECT_EQ(inventory->itemQuantity[0], 1);
  Click({640.f - 240.f, 190.f});  // the bag
  ASSERT_TRUE(shop->equipInven);
  // The player owns no equipment, so even the first place of the bag must open no window.
  Click(CellCentre(0));
  EXPECT_FALSE(shop->sellwindow);
}

}  // namespace
}  // namespace prowl::test
