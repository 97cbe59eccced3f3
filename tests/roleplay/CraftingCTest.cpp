// The crafting station: recipes, ingredient checks, what crafting gives and
// takes, and its window's pages.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "game/SharedWorldValues.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "roleplay/CraftingC.h"

namespace prowl::test {
namespace {

// A world with a player, a recipe book and a loom that offers three recipes. Tests either call the
// station directly through Offer, Choose and Craft, or work its window with Click and Tap.
class Crafting : public RoleplayTest {
 protected:
  Crafting() {
    player->AddComponent<Rigidbody>().isKinematic = true;
    player->AddComponent<SphereCollider>().isTrigger = true;
    player->AddComponent<SphereCollider>().radius = 0.2f;
    db->usableItem[4].itemName = "Silk";
    db->equipment[9].itemName = "Fang Blade";
    SceneObject& book = world.CreateObject("Recipes");
    recipes = &book.AddComponent<CraftingDataC>();
    // A recipe's id is its index in this list. The numbered names let a test find a recipe by the
    // text drawn for it.
    recipes->craftingData.assign(14, {});
    for (size_t i = 0; i < recipes->craftingData.size(); ++i) {
      recipes->craftingData[i].itemName = "Recipe" + std::to_string(i);
    }
    CraftData& cloak = recipes->craftingData[1];  // 3 silk -> 1 of item 7
    cloak.itemName = "Silk Cloak";
    cloak.ingredient = {{4, ItType::Usable, 3}};
    cloak.gotItem = {7, ItType::Usable, 1};
    CraftData& edge = recipes->craftingData[2];  // a blade and a silk -> a better blade
    edge.itemName = "Silk Edge";
    edge.ingredient = {{9, ItType::Equipment, 3}, {4, ItType::Usable, 1}};
    edge.gotItem = {10, ItType::Equipment, 1};

    SceneObject& loom = world.CreateObject("Loom");
    loom.GetTransform().SetPosition(Vec3(0.f, 0.f, 5.f));
    auto& volume = loom.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = Vec3(2.f, 2.f, 2.f);
    station = &loom.AddComponent<CraftingC>();
    station->itemDatabase = inventory->database;
    station->craftingDatabase = Ref<SceneObject>(book);
    // Choose takes a position in this list, not a recipe id: position 0 is recipe 1, the cloak,
    // and position 1 is recipe 2, the edge.
    station->craftingListId = {1, 2, 3};
    Step();
  }
  // Ids wrap at 14 to stay inside the recipe book. GetCraftingData has to run after the list
  // changes, as the page count is read right after it.
  void Offer(int count) {
    station->craftingListId.clear();
    for (int i = 0; i < count; ++i) station->craftingListId.push_back(i % 14);
    station->GetCraftingData();
  }
  void Choose(int position) {
    station->selection = position;
    station->ShowItemQuantity();
  }
  // Ingredients are checked first, and items change hands only if that passes. The quantities are
  // then read again, so itemQty1 and itemQty2 show what is left.
  void Craft() {
    if (station->CheckIngredients()) station->AddandRemoveItem();
    station->ShowItemQuantity();
  }

  CraftingDataC* recipes = nullptr;
  CraftingC* station = nullptr;
};

TEST_F(Crafting, ThreeOfAnIngredientCraftOnceAndThenFallShort) {
  Stacks({{4, 3}});
  Choose(0);
  EXPECT_EQ(station->itemQty1, 3);
  Craft();
  EXPECT_EQ(station->showError, "You Got Silk Cloak");
  EXPECT_EQ(inventory->itemSlot[0], 7);
  EXPECT_EQ(inventory->itemQuantity[0], 1);
  EXPECT_EQ(station->itemQty1, 0);
  // The silk is gone, so the second try must take nothing and give nothing.
  Craft();
  EXPECT_EQ(station->showError, "Not enought items");
  EXPECT_EQ(inventory->itemQuantity[0], 1);
}

TEST_F(Crafting, TheResultNeedsRoomBeforeTheIngredientsGo) {
  db->usableItem.resize(40);
  // Each stack gets an id of its own from 20 up, so there is no free stack and none of item 7 to
  // merge with. The database was enlarged to hold these ids.
  for (int i = 0; i < InventoryC::kStacks; ++i) inventory->itemSlot[i] = 20 + i, inventory->itemQuantity[i] = 1;
  inventory->itemSlot[0] = 4;
  inventory->itemQuantity[0] = 3;  // would empty a stack, but the result comes first
  Choose(0);
  Craft();
  EXPECT_EQ(station->showError, "Inventory Full");
  EXPECT_EQ(inventory->itemQuantity[0], 3);
  inventory->itemSlot[15] = 7;  // a stack of the result merges
  Craft();
  EXPECT_EQ(station->showError, "You Got Silk Cloak");
  // The silk leaves stack 0 empty and the later stacks move down by one, so the stack set up at 15
  // is now at 14, with 1 + 1 pieces.
  EXPECT_EQ(inventory->itemQuantity[14], 2);
  EXPECT_EQ(inventory->itemSlot[14], 7);
}

TEST_F(Crafting, AnEquipmentIngredientIsOnePieceWhateverItsQuantity) {
  Stacks({{4, 2}});
  // Two blades are held and the recipe asks for three, yet it can be crafted: one blade goes, the
  // other stays, and the new piece follows with no gap.
  inventory->equipment = {5, 9, 9, 0, 0, 0, 0, 0};
  Choose(1);
  EXPECT_EQ(station->itemQty1, 1);
  EXPECT_EQ(station->itemQty2, 2);
  Craft();
  EXPECT_EQ(station->showError, "You Got Silk Edge");
  EXPECT_EQ(inventory->equipment, (std::array<int, 8>{5, 9, 10, 0, 0, 0, 0, 0}));
  EXPECT_EQ(inventory->itemQuantity[0], 1);
  EXPECT_EQ(station->itemQty1, 1);  // the window still shows "(1)"
}

TEST_F(Crafting, PagesCountNineRecipesAndTheArrowsTurnThem) {
  // Pages are the count divided by nine, rounded up: 10 recipes need 2 pages, 9 need 1 and none
  // need 0.
  const std::pair<int, int> counts[] = {{12, 2}, {9, 1}, {0, 0}, {10, 2}};
  for (auto [count, pages] : counts) {
    Offer(count);
    EXPECT_EQ(station->maxPage, pages) << count;
  }
  Offer(12);
  station->OnOffMenu();
  Step();
  EXPECT_EQ(ui.DrawList().FindText("Recipe9").size(), 0u);
  Click({640.f + 185.f, 592.f});  // ">"
  // page holds the position of the first recipe shown, not a page number, so one turn takes it
  // from 0 to 9. A further turn would start at 18, past the twelve on offer.
  EXPECT_EQ(station->page, 9);
  Step();
  for (const char* shown : {"Recipe9", "Recipe10", "Recipe11"})
    EXPECT_EQ(ui.DrawList().FindText(shown).size(), 1u) << shown;
  EXPECT_EQ(ui.DrawList().FindText("Recipe8").size(), 0u);
  Click({640.f + 185.f, 592.f});  // nothing further
  EXPECT_EQ(station->page, 9);
  Click({640.f, 115.f});  // the first shown: position 9
  EXPECT_EQ(station->selection, 9);
  EXPECT_EQ(station->uiPage, 2);
}

TEST_F(Crafting, TheWindowGoesListRecipeAndBackAndEClosesItFromAnyPage) {
  Stacks({{4, 1}});
  player->GetTransform().SetPosition(Vec3(0.f, 0.f, 5.f));
  // The station learns of the player through trigger contacts, which need frames to run after the
  // move.
  Frames(2);
  ASSERT_TRUE(station->enter);
  // A leftover message, to show that opening the window clears it.
  station->showError = "old";
  Tap(KeyCode::E);
  EXPECT_EQ(station->uiPage, 1);
  EXPECT_EQ(station->showError, "");
  EXPECT_TRUE(SharedWorldValues::Of(world).interacting);
  EXPECT_EQ(world.time.timeScale, 0.0);
  Click({640.f, 115.f});  // the first recipe
  EXPECT_EQ(station->uiPage, 2);
  Click({640.f, 295.f});  // "Craft": one silk of three
  EXPECT_EQ(station->showError, "Not enought items");
  Click({640.f + 175.f, 95.f});  // "X" back to the list, the message cleared
  EXPECT_EQ(station->uiPage, 1);
  EXPECT_EQ(station->showError, "");
  Click({640.f + 191.f, 91.f});  // "X" closes
  EXPECT_EQ(station->uiPage, 0);
  EXPECT_FALSE(SharedWorldValues::Of(world).interacting);
  EXPECT_EQ(world.time.timeScale, 1.0);

  Tap(KeyCode::E);
  Click({640.f, 165.f});  // the second recipe
  ASSERT_EQ(station->uiPage, 2);
  player->GetTransform().SetPosition(Vec3(0.f, 0.f, 30.f));
  // The open window holds time at 0, and contacts would not be reported then. Time runs for two
  // frames so that leaving is noticed, and is then stopped again as the window had it.
  world.time.timeScale = 1.0;  // let the contacts run
  Frames(2);
  world.time.timeScale = 0.0;
  EXPECT_FALSE(station->enter);
  EXPECT_EQ(station->uiPage, 2);  // leaving keeps it open
  // Set by hand, as the player is still far away; what is checked is that E closes the window
  // straight from the recipe page.
  station->enter = true;
  Tap(KeyCode::E);
  EXPECT_EQ(station->uiPage, 0);
  EXPECT_EQ(world.time.timeScale, 1.0);
}

// Time at 0 must stop the window from opening but not from closing: the test above closes it with
// E while time stands still.
TEST_F(Crafting, AClosedWindowDoesNotOpenOverAPausedGame) {
  world.time.timeScale = 0.0;
  station->OnOffMenu();
  EXPECT_EQ(station->uiPage, 0);
  EXPECT_FALSE(SharedWorldValues::Of(world).interacting);
}

}  // namespace
}  // namespace prowl::test
