// The inventory's widget canvas: what its icons, counts and tooltip show, and
// its button operations, including the icons past the bag.

#include <gtest/gtest.h>

#include "RoleplayFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "roleplay/InventoryUiCanvasC.h"

namespace prowl::test {
namespace {

// Builds an inventory canvas in code and checks both directions: each frame the widgets are filled
// from the player's inventory, and the canvas's button operations change that inventory. The
// fixture creates one image, count and bag icon per slot, plus the money text and a tooltip panel
// that starts hidden, and gives a few database rows a sprite or a description to look for. Tests
// set the inventory, run a frame so that the canvas finds the player's data and redraws, and then
// read the widgets. There are more bag icons than bag places, so the extra ones must be left
// alone.
class InventoryCanvas : public RoleplayTest {
 protected:
  InventoryCanvas() {
    root = &world.CreateObject("InventoryCanvas");
    root->AddComponent<Canvas>();
    canvas = &root->AddComponent<InventoryUiCanvasC>();
    canvas->player = Ref<SceneObject>(*player);  // no database of its own: the player's
    for (int i = 0; i < InventoryUiCanvasC::kIcons; ++i) {
      canvas->itemIcons[i] = Ref<Image>(Widget<Image>("Item" + std::to_string(i)));
      canvas->itemQty[i] = Ref<Text>(Widget<Text>("Qty" + std::to_string(i)));
      canvas->equipmentIcons[i] = Ref<Image>(Widget<Image>("Bag" + std::to_string(i)));
    }
    canvas->weaponIcons = Ref<Image>(Widget<Image>("Weapon"));
    canvas->moneyText = Ref<Text>(Widget<Text>("Money"));
    SceneObject& panel = world.CreateObject("Tooltip", &root->GetTransform());
    // The zero anchor ties the panel to the corner, so its position can be compared directly with
    // pointer coordinates.
    panel.AddComponent<RectTransform>().SetAnchor(Vec2(0.f));
    canvas->tooltip = Ref<SceneObject>(panel);
    canvas->tooltipName = Ref<Text>(Widget<Text>("TipName"));
    canvas->tooltipText2 = Ref<Text>(Widget<Text>("TipText2"));
    panel.SetActive(false);
    db->usableItem[1].iconSprite = AssetRef<Sprite>(std::make_shared<Sprite>());
    db->usableItem[1].spriteColor = Color(1.f, 0.f, 0.f, 1.f);
    db->usableItem[1].description2 = "Heals 30";
    db->equipment[2].description2 = "Sharp";
  }
  // Creates an object under the canvas root with the wanted widget on it. The world owns both, so
  // the reference lasts as long as the object does.
  template <class W>
  W& Widget(const std::string& name) {
    return world.CreateObject(name, &root->GetTransform()).AddComponent<W>();
  }

  SceneObject* root = nullptr;
  InventoryUiCanvasC* canvas = nullptr;
};

TEST_F(InventoryCanvas, IconsCountsAndMoneyFollowTheInventory) {
  Stacks({{1, 3}, {4, 0}});
  inventory->equipment[0] = 2;
  inventory->cash = 123;
  // The bag has eight places, so icons 8 to 15 have nothing behind them. They are coloured
  // beforehand to show whether the canvas writes to them.
  for (int i = 8; i < 16; ++i) canvas->equipmentIcons[i]->color = Color(0.f, 1.f, 0.f, 1.f);
  Step();
  // The canvas was given no database, so it has to fetch the player's by the end of the first
  // frame.
  EXPECT_EQ(canvas->db.Get(), db);
  EXPECT_EQ(canvas->itemIcons[0]->sprite.Get(), db->usableItem[1].iconSprite.Get());
  EXPECT_EQ(canvas->itemIcons[0]->color, Color(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(canvas->itemQty[0]->text, "3");
  EXPECT_EQ(canvas->itemQty[1]->text, "");  // a count of 0 shows nothing
  EXPECT_EQ(canvas->moneyText->text, "123");
  for (int i = 8; i < 16; ++i) EXPECT_EQ(canvas->equipmentIcons[i]->color, Color(0.f, 1.f, 0.f, 1.f)) << i;
}

TEST_F(InventoryCanvas, TheTooltipDescribesAPlaceFollowsThePointerAndHidesWhenEmpty) {
  Stacks({{1, 1}});
  Step();
  canvas->ShowItemTooltip(0);
  EXPECT_TRUE(canvas->tooltip->ActiveSelf());
  EXPECT_EQ(canvas->tooltipName->text, "Item1");
  EXPECT_EQ(canvas->tooltipText2->text, "Heals 30");
  input.PointerMove(PointerEvent::kMouse, {300.f, 200.f});
  Step();
  // The panel sits 7 to the right of the pointer, 300 + 7 = 307, at the same height.
  EXPECT_EQ(canvas->tooltip->GetComponent<RectTransform>()->position, Vec2(307.f, 200.f));
  // Place 5 is empty, so asking for its description hides the panel instead of leaving the old
  // text.
  canvas->ShowItemTooltip(5);
  EXPECT_FALSE(canvas->tooltip->ActiveSelf());
  canvas->UseItem(0);  // the last one: the tooltip of the now empty stack hides
  EXPECT_EQ(inventory->itemSlot[0], 0);
  EXPECT_FALSE(canvas->tooltip->ActiveSelf());
}

TEST_F(InventoryCanvas, ButtonsWearFromTheBagTakeOffAndIgnorePlacesPastIt) {
  inventory->equipment = {2, 0, 0, 0, 0, 0, 0, 0};
  Step();
  // 8 is the first index past the bag, 15 belongs to an icon without a place, and -1 is below the
  // range. Without a check they would read outside the array.
  for (int slot : {8, 15, -1}) canvas->EquipItem(slot);
  EXPECT_EQ(inventory->weaponEquip, 0);
  canvas->EquipItem(0);
  EXPECT_EQ(inventory->weaponEquip, 2);
  EXPECT_EQ(inventory->equipment[0], 0);
  // The argument is the worn place, 0 for the weapon, and not an item id.
  canvas->ShowOnEquipTooltip(0);
  EXPECT_EQ(canvas->tooltipText2->text, "Sharp");
  // This also takes the worn place, while the inventory's own UnEquip takes the item's id; the
  // canvas has to translate between the two.
  canvas->UnEquip(0);
  EXPECT_EQ(inventory->weaponEquip, 0);
  EXPECT_EQ(inventory->equipment[0], 2);
  // The place the tooltip described is now empty, so the panel closes with it.
  EXPECT_FALSE(canvas->tooltip->ActiveSelf());
}

TEST_F(InventoryCanvas, ClosingGivesTheGameBackAndTabsShowOneAtATime) {
  SceneObject& usable = world.CreateObject("Usable", &root->GetTransform());
  SceneObject& equipment = world.CreateObject("Equipment", &root->GetTransform());
  canvas->usableTab = Ref<SceneObject>(usable);
  canvas->equipmentTab = Ref<SceneObject>(equipment);
  // Opening one tab has to close the other, since both were active when created.
  canvas->OpenEquipmentTab();
  EXPECT_FALSE(usable.ActiveSelf());
  EXPECT_TRUE(equipment.ActiveSelf());
  canvas->OpenUsableTab();
  EXPECT_TRUE(usable.ActiveSelf());
  EXPECT_FALSE(equipment.ActiveSelf());
  // Stands for the pause that opening the menu would have set; closing must lift it and lock the
  // cursor again.
  world.time.timeScale = 0.0;
  canvas->CloseMenu();
  EXPECT_EQ(world.time.timeScale, 1.0);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::Locked);
}

}  // namespace
}  // namespace prowl::test
