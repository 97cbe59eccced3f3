#pragma once
// The widget canvas of the player's inventory: icons and counts of the
// sixteen stacks, the eight bag places and the three worn pieces, the money,
// a tooltip that follows the pointer, and operations for its buttons. The
// canvas has sixteen equipment icons for the eight bag places: the icons and
// operations past the bag do nothing.

#include <vector>

#include "platform/core/Component.h"

namespace prowl {

class Image;
class InventoryC;
class ItemDataC;
class Text;

class InventoryUiCanvasC : public Component {
  PROWL_COMPONENT(InventoryUiCanvasC, Component)
 public:
  static constexpr int kIcons = 16;
  static constexpr float kTooltipOffset = 7.f;  // (canvas units) right of the pointer

  Ref<SceneObject> player;
  Ref<Text> moneyText;
  std::vector<Ref<Image>> itemIcons = std::vector<Ref<Image>>(kIcons);
  std::vector<Ref<Text>> itemQty = std::vector<Ref<Text>>(kIcons);
  std::vector<Ref<Image>> equipmentIcons = std::vector<Ref<Image>>(kIcons);
  Ref<Image> weaponIcons, armorIcons, accIcons;
  Ref<SceneObject> tooltip;  // a panel anchored at the canvas's top left
  Ref<Image> tooltipIcon;
  Ref<Text> tooltipName, tooltipText1, tooltipText2, tooltipText3;
  Ref<SceneObject> usableTab, equipmentTab;
  Ref<SceneObject> database;  // the player's database when empty
  Ref<ItemDataC> db;

  void UseItem(int itemSlot);
  void EquipItem(int itemSlot);
  // type 2: the accessory, 1: the armour, any other: the weapon.
  void UnEquip(int type);
  void ShowItemTooltip(int slot);
  void ShowEquipmentTooltip(int slot);
  void ShowOnEquipTooltip(int type);
  void HideTooltip();
  void CloseMenu();
  void OpenUsableTab();
  void OpenEquipmentTab();

  void Start() override;
  void Update() override;

  static void Register(TypeBuilder<InventoryUiCanvasC>& t);

 private:
  InventoryC* Inventory() const;
  int Worn(int type) const;
  void ShowTooltip(bool usable, int id);
};

}  // namespace prowl
