#pragma once
// The player's inventory: sixteen stacks of usable items, eight bag places of
// equipment, the three worn pieces and the money. Using an item heals and
// raises the statistics for good; wearing a piece sets the equipment bonuses,
// swaps the weapon model in the weapon holders and hands the weapon's carrier,
// combo and movement clips to the attack controller and the animation driver.
// Stacks and bag stay compacted: occupied places first, in order of arrival.
// Its own window (key I, with `useLegacyUi`) pauses the game while open;
// rectangles in docs/roleplay-windows.md.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/GuiStyle.h"
#include "platform/ui/Rect.h"
#include "roleplay/ItemDataC.h"

namespace prowl {

class AttackTriggerC;
class StatusC;

class InventoryC : public Component {
  PROWL_COMPONENT(InventoryC, Component)
 public:
  static constexpr int kStacks = 16;
  static constexpr int kBagPlaces = 8;
  static constexpr int kAbsent = 50;  // added to a table's size: "not found"
  static constexpr Rect kDefaultWindow{260.f, 140.f, 280.f, 385.f};

  bool menu = false;
  bool itemMenu = true;
  bool equipMenu = false;
  std::array<int, kStacks> itemSlot{};      // item id per stack; 0 empty
  std::array<int, kStacks> itemQuantity{};  // count per stack
  std::array<int, kBagPlaces> equipment{};  // equipment id per bag place; 0 empty
  int weaponEquip = 0;
  bool allowWeaponUnequip = false;
  int armorEquip = 0;
  bool allowArmorUnequip = true;
  int accessoryEquip = 0;
  std::vector<Ref<SceneObject>> weapon = std::vector<Ref<SceneObject>>(1);  // holders on the model
  Ref<SceneObject> database;                                                // carries ItemDataC
  Ref<SceneObject> fistPrefab;                                              // the carrier with no weapon worn
  int cash = 500;
  GUISkin skin;
  Rect windowRect = kDefaultWindow;
  bool useLegacyUi = false;  // the key I opens the window above

  // Answers "full": true when nothing could be added (logs "Full").
  bool AddItem(int id, int quan);
  bool AddEquipment(int id);
  // type 0: the first stack of `id` holds at least `qty`; 1: the bag holds `id`.
  bool CheckItem(int id, int type, int qty) const;
  // The first place holding `id`; absent: the table's size + 50 (logs "No Item").
  int FindItemSlot(int id) const;
  int FindEquipmentSlot(int id) const;
  bool RemoveItem(int id, int amount);
  bool RemoveEquipment(int id);
  void UseItem(int slot);
  // `slot` is the bag place the piece comes from; outside the bag takes nothing.
  bool EquipItem(int id, int slot);
  void UnEquip(int id);
  void SettingEquipmentStatus();
  void AutoSortItem();
  void AutoSortEquipment();
  void RemoveWeaponMesh();
  void AssignWeaponAnimation(int id);
  void AssignMecanimAnimation(int id);
  void OnOffMenu();
  void ResetPosition();

  const ItemDataC* Database() const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

  static void Register(TypeBuilder<InventoryC>& t);

 private:
  void ReplaceHolder(size_t index, const SceneObject& model);
  void DrawItemPage(const ItemDataC& db);
  void DrawEquipmentPage(const ItemDataC& db);
  void DrawFooter();
  StatusC* Status() const;
  AttackTriggerC* Attack() const;
};

}  // namespace prowl
