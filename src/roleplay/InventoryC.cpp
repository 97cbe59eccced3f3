/*
 * Keeps a character's stacks of usable items, bag of equipment, worn pieces and money, and draws
 * them in a two-page window. Id 0 marks an empty place, and a stack's id and count share an index
 * in two arrays, so they must change together. Equipping and unequipping move pieces through the
 * bag, then SettingEquipmentStatus rebuilds the bonuses in StatusC from what is worn. The sorts
 * pack places toward the front, so a slot index may be stale after a use, removal or equip.
 */
#include "roleplay/InventoryC.h"

#include <algorithm>

#include "combat/AttackTriggerC.h"
#include "combat/StatusC.h"
#include "movement/PlayerAnimationC.h"
#include "movement/PlayerMecanimAnimationC.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Gui.h"
#include "roleplay/WindowPause.h"

namespace prowl {

namespace {

// Moves every occupied place up over the empty ones before it, keeping their order.
template <size_t N>
void Compact(std::array<int, N>& ids, std::array<int, N>* counts) {
  // `next` is the first place not yet filled, and it can't run ahead of `i`. Ids {4, 0, 7, 0} with
  // counts {2, 0, 5, 0} become {4, 7, 0, 0} and {2, 5, 0, 0}.
  size_t next = 0;
  for (size_t i = 0; i < N; ++i) {
    if (ids[i] == 0) continue;
    // An entry already in its place must be skipped, or the move onto itself would end by zeroing
    // it.
    if (i != next) {
      ids[next] = ids[i];
      ids[i] = 0;
      if (counts) {
        (*counts)[next] = (*counts)[i];
        (*counts)[i] = 0;
      }
    }
    ++next;
  }
}

// EquipItem relies on this to accept a slot outside the bag, which then leaves the bag's places
// alone.
bool InBag(int slot) { return slot >= 0 && slot < InventoryC::kBagPlaces; }
bool InStacks(int slot) { return slot >= 0 && slot < InventoryC::kStacks; }

}  // namespace

// Null when no database object is set or it lacks the component. AddItem and AddEquipment then
// skip their id check; the other users return early.
const ItemDataC* InventoryC::Database() const { return database ? database->GetComponent<ItemDataC>() : nullptr; }

StatusC* InventoryC::Status() const { return GetComponent<StatusC>(); }

AttackTriggerC* InventoryC::Attack() const { return GetComponent<AttackTriggerC>(); }

// The result means "full": true when no place was left, false both when the item went in and when
// the request was refused as invalid.
bool InventoryC::AddItem(int id, int quan) {
  const ItemDataC* db = Database();
  if (id <= 0 || quan < 1 || (db && !db->HasUsable(id))) {
    Log(Object().Path(), ": AddItem(", id, ", ", quan, ") adds nothing: no such item or quantity");
    return false;
  }
  // The whole array is searched for the id before an empty place is taken, so one item doesn't
  // split over two stacks, and an owned item can still grow when every place is in use.
  for (int i = 0; i < kStacks; ++i) {
    if (itemSlot[i] == id) {
      itemQuantity[i] = AddSaturated(itemQuantity[i], quan);
      return false;
    }
  }
  for (int i = 0; i < kStacks; ++i) {
    if (itemSlot[i] == 0) {
      itemSlot[i] = id;
      itemQuantity[i] = quan;
      return false;
    }
  }
  Log("Full");
  return true;
}

// Returns true only when the bag is full, as AddItem does. Id 0 is passed over without a log line,
// since EquipItem hands in 0 when nothing was worn before.
bool InventoryC::AddEquipment(int id) {
  const ItemDataC* db = Database();
  if (id <= 0 || (db && !db->HasEquipment(id))) {
    if (id != 0) Log(Object().Path(), ": AddEquipment(", id, ") adds nothing: no such equipment");
    return false;
  }
  for (int& place : equipment) {
    if (place == 0) {
      place = id;
      return false;
    }
  }
  Log("Full");
  return true;
}

// Type 0 looks in the stacks and type 1 in the bag; other types give false. Worn pieces are not
// counted, and `qty` plays no part for equipment, where presence is enough.
bool InventoryC::CheckItem(int id, int type, int qty) const {
  if (type == 0) {
    for (int i = 0; i < kStacks; ++i) {
      if (itemSlot[i] == id) return itemQuantity[i] >= qty;
    }
    return false;
  }
  if (type == 1) return std::find(equipment.begin(), equipment.end(), id) != equipment.end();
  return false;
}

int InventoryC::FindItemSlot(int id) const {
  for (int i = 0; i < kStacks; ++i) {
    if (itemSlot[i] == id) return i;
  }
  Log("No Item");
  // An absent id gives a value built from the array size rather than -1, so test it with InStacks
  // before using it as an index.
  return kStacks + kAbsent;
}

int InventoryC::FindEquipmentSlot(int id) const {
  for (int i = 0; i < kBagPlaces; ++i) {
    if (equipment[i] == id) return i;
  }
  Log("No Item");
  return kBagPlaces + kAbsent;
}

bool InventoryC::RemoveItem(int id, int amount) {
  const int slot = FindItemSlot(id);
  // The count test also turns away id 0, for which the search finds an empty place.
  if (!InStacks(slot) || itemQuantity[slot] < 1) return false;
  itemQuantity[slot] -= amount;
  // Asking for more than is there empties the stack: 3 less 5 gives -2, so id and count both go to
  // 0 and the result is still true.
  if (itemQuantity[slot] < 1) {
    itemSlot[slot] = 0;
    itemQuantity[slot] = 0;
    AutoSortItem();
  }
  return true;
}

bool InventoryC::RemoveEquipment(int id) {
  const int slot = FindEquipmentSlot(id);
  if (!InBag(slot)) return false;
  equipment[slot] = 0;
  // Closes the gap at once, so the pieces behind it move one place up.
  AutoSortEquipment();
  return true;
}

// Applies the item's effects, then takes one from the stack. Without a StatusC the recovery and
// bonuses are skipped, but the message is still sent and the item still used up.
void InventoryC::UseItem(int slot) {
  const ItemDataC* db = Database();
  if (!InStacks(slot) || itemSlot[slot] == 0 || !db) return;
  const ItemDataC::Usable& item = db->UsableEntry(itemSlot[slot]);
  if (item.unusable) return;
  if (StatusC* status = Status()) {
    status->Heal(item.hpRecover, item.mpRecover);
    // These add to the base values themselves, so the gain stays; nothing here takes it back
    // later.
    status->atk = AddSaturated(status->atk, item.atkPlus);
    status->def = AddSaturated(status->def, item.defPlus);
    status->matk = AddSaturated(status->matk, item.matkPlus);
    status->mdef = AddSaturated(status->mdef, item.mdefPlus);
    // The totals follow the raised base at once, not at the next equipment change.
    status->CalculateStatus();
  }
  if (!item.sendMsg.empty()) SendMessage(item.sendMsg);
  if (--itemQuantity[slot] <= 0) {
    itemSlot[slot] = 0;
    itemQuantity[slot] = 0;
  }
  // Runs even when the stack has items left; the pass then changes nothing unless there was a gap.
  AutoSortItem();
}

// Puts on the piece `id`, frees bag place `slot`, and returns the piece worn before to the bag.
// The result is AddEquipment's: true if that old piece found no place.
bool InventoryC::EquipItem(int id, int slot) {
  const ItemDataC* db = Database();
  if (id == 0 || !db) return false;
  const ItemDataC::Equip& piece = db->EquipmentEntry(id);
  int previous = 0;
  switch (piece.EquipmentType) {
    case EqType::Weapon:
      previous = weaponEquip;
      weaponEquip = id;
      // A weapon without its own attack prefab leaves the current one in use.
      if (piece.attackPrefab) {
        if (AttackTriggerC* attack = Attack()) attack->attackPrefab = piece.attackPrefab;
      }
      if (piece.model && !weapon.empty() && weapon.front()) {
        ReplaceHolder(0, *piece.model);
        // The first holder takes the new model; the others get a copy too or are hidden. The loop
        // ends at the first unset holder, so entries behind a gap are not touched.
        for (size_t i = 1; i < weapon.size() && weapon[i]; ++i) {
          if (piece.assignAllWeapon) {
            ReplaceHolder(i, *piece.model);
          } else {
            weapon[i]->SetActive(false);
          }
        }
      }
      break;
    case EqType::Armor:
      previous = armorEquip;
      armorEquip = id;
      break;
    case EqType::Accessory:
      previous = accessoryEquip;
      accessoryEquip = id;
      break;
  }
  // Must come before the old piece is added, so that a full bag has room for the swap. With 9
  // worn, equipping 5 from {3, 5, 7} gives {3, 0, 7}, then {3, 7}, then {3, 7, 9}.
  if (InBag(slot)) equipment[slot] = 0;
  AssignWeaponAnimation(id);
  SettingEquipmentStatus();
  AutoSortEquipment();
  return AddEquipment(previous);
}

// The copy takes the holder's place and its slot in `weapon`, so the next
// swap replaces the copy.
void InventoryC::ReplaceHolder(size_t index, const SceneObject& model) {
  // Position, rotation and parent are read from the old holder, so the copy has to be made before
  // the holder is destroyed.
  SceneObject& holder = *weapon[index];
  holder.SetActive(true);
  Transform& place = holder.GetTransform();
  SceneObject& copy = GetWorld().Instantiate(model, place.Position(), place.Rotation(), place.Parent());
  GetWorld().Destroy(holder);
  weapon[index] = Ref<SceneObject>(copy);
}

void InventoryC::UnEquip(int id) {
  const ItemDataC* db = Database();
  // An empty worn place has nothing to take off (entry 0 is typed Weapon).
  if (id == 0 || !db) return;
  // `id` only selects the kind of place; what goes back to the bag is whatever that place holds.
  switch (db->EquipmentEntry(id).EquipmentType) {
    case EqType::Weapon:
      // The bag is tried first: if it is full the method returns with the weapon still worn and
      // its prefab, model and bonuses unchanged. Armor and accessory follow the same order.
      if (AddEquipment(weaponEquip)) return;
      weaponEquip = 0;
      if (AttackTriggerC* attack = Attack()) attack->attackPrefab = fistPrefab;
      RemoveWeaponMesh();
      break;
    case EqType::Armor:
      if (AddEquipment(armorEquip)) return;
      armorEquip = 0;
      break;
    case EqType::Accessory:
      if (AddEquipment(accessoryEquip)) return;
      accessoryEquip = 0;
      break;
  }
  SettingEquipmentStatus();
}

// Sums the three worn pieces from zero and overwrites the bonuses in StatusC, so it can be called
// repeatedly without adding a bonus twice. Call it after a change to a worn id.
void InventoryC::SettingEquipmentStatus() {
  StatusC* status = Status();
  const ItemDataC* db = Database();
  if (!status || !db) return;
  // An empty place reads database entry 0, so whatever bonuses that entry holds are added as well.
  const ItemDataC::Equip* worn[] = {&db->EquipmentEntry(weaponEquip), &db->EquipmentEntry(armorEquip),
                                    &db->EquipmentEntry(accessoryEquip)};
  int attack = 0, defense = 0, magicAttack = 0, magicDefense = 0;
  int autoGuard = 0, drainTouch = 0, mpReduce = 0;
  bool doubleJump = false;
  Resist resist;
  for (const ItemDataC::Equip* piece : worn) {
    attack = AddSaturated(attack, piece->attack);
    defense = AddSaturated(defense, piece->defense);
    magicAttack = AddSaturated(magicAttack, piece->magicAttack);
    magicDefense = AddSaturated(magicDefense, piece->magicDefense);
    resist = resist + piece->statusResist;
    // One piece with the double jump is enough, while the numbers add up and stop at the integer
    // limit instead of wrapping.
    doubleJump = doubleJump || piece->canDoubleJump;
    autoGuard = AddSaturated(autoGuard, piece->autoGuard);
    drainTouch = AddSaturated(drainTouch, piece->drainTouch);
    mpReduce = AddSaturated(mpReduce, piece->mpReduce);
  }
  status->weaponAtk = attack;
  status->addDef = defense;
  status->weaponMatk = magicAttack;
  status->addMdef = magicDefense;
  status->eqResist = resist;
  status->hiddenStatus.doubleJump = doubleJump;
  status->hiddenStatus.autoGuard = autoGuard;
  status->hiddenStatus.drainTouch = drainTouch;
  status->hiddenStatus.mpReduce = mpReduce;
  // Comes last, so the totals are worked out from the bonuses just written.
  status->CalculateStatus();
}

// Hands over the counts too, so each quantity moves with its id.
void InventoryC::AutoSortItem() { Compact(itemSlot, &itemQuantity); }

// Bag places have no counts. The size is spelled out because a plain nullptr gives the template
// nothing to deduce it from.
void InventoryC::AutoSortEquipment() { Compact<kBagPlaces>(equipment, nullptr); }

void InventoryC::RemoveWeaponMesh() {
  for (const Ref<SceneObject>& holder : weapon) {
    // Stops at the first unset holder, as the loop in EquipItem does. The holders are hidden, not
    // destroyed, so the next weapon can still take their place.
    if (!holder) return;
    holder->SetActive(false);
  }
}

// Fits the animations to the piece just equipped. An object with PlayerAnimationC gets clips
// assigned directly; one without it goes through AssignMecanimAnimation.
void InventoryC::AssignWeaponAnimation(int id) {
  PlayerAnimationC* clips = GetComponent<PlayerAnimationC>();
  if (!clips) {
    AssignMecanimAnimation(id);
    return;
  }
  const ItemDataC* db = Database();
  if (!db) return;
  const ItemDataC::Equip& piece = db->EquipmentEntry(id);
  AttackTriggerC* attack = Attack();
  // Attack settings change only for a weapon whose combo starts with a real clip. Otherwise the
  // combo, speed and delay stay, though the movement clips below may still change, for armor and
  // accessories too.
  if (attack && piece.EquipmentType == EqType::Weapon && !piece.attackCombo.empty() && piece.attackCombo.front()) {
    attack->attackCombo = piece.attackCombo;
    Animation* player = attack->mainModel ? attack->mainModel->GetComponentInChildren<Animation>() : nullptr;
    for (const AssetRef<AnimationClip>& swing : attack->attackCombo) {
      if (!player || !swing) continue;
      // A clip must be on the Animation component before its state can be fetched, so a missing
      // one is added first and its layer set after.
      if (!player->GetClip(swing.Name())) player->AddClip(swing);
      if (AnimationState* state = player->State(swing)) state->layer = AttackTriggerC::kSwingLayer;
    }
    attack->WhileAttackSet(static_cast<int>(piece.whileAttack));
    attack->attackSpeed = piece.attackSpeed;
    attack->atkDelay1 = piece.attackDelay;
  }
  // The jump-up clip stays the driver's own.
  if (piece.idleAnimation) clips->idle = piece.idleAnimation;
  // A clip the piece leaves unset keeps the one in use, which may come from an earlier weapon.
  if (piece.runAnimation) clips->run = piece.runAnimation;
  if (piece.rightAnimation) clips->right = piece.rightAnimation;
  if (piece.leftAnimation) clips->left = piece.leftAnimation;
  if (piece.backAnimation) clips->back = piece.backAnimation;
  if (piece.jumpAnimation) clips->jump = piece.jumpAnimation;
  // Called after the clips are swapped, so it works on the new set.
  clips->AnimationSpeedSet();
}

void InventoryC::AssignMecanimAnimation(int id) {
  const ItemDataC* db = Database();
  if (!db) return;
  const ItemDataC::Equip& piece = db->EquipmentEntry(id);
  // Armor and accessories change nothing here, unlike with PlayerAnimationC.
  if (piece.EquipmentType != EqType::Weapon) return;
  if (AttackTriggerC* attack = Attack()) {
    attack->WhileAttackSet(static_cast<int>(piece.whileAttack));
    attack->attackSpeed = piece.attackSpeed;
    attack->atkDelay1 = piece.attackDelay;
    // The combo is copied as it is, so a weapon with an empty list also empties the attack's
    // combo.
    attack->attackCombo = piece.attackCombo;
  }
  if (PlayerMecanimAnimationC* driver = GetComponent<PlayerMecanimAnimationC>()) {
    driver->SetWeaponType(piece.weaponType, std::string(piece.idleAnimation.Name()));
  }
}

// The open case is handled first, so the pause test can refuse opening but not closing. Hold and
// Release are paired through `menu`; setting that field directly would skip them.
void InventoryC::OnOffMenu() {
  if (menu) {
    menu = false;
    window_pause::Release(GetWorld());
    return;
  }
  if (window_pause::GamePaused(GetWorld())) return;
  menu = true;
  window_pause::Hold(GetWorld());
  ResetPosition();
}

void InventoryC::ResetPosition() {
  // A window still on screen stays where the player dragged it.
  if (window_pause::DraggedOffScreen(windowRect)) windowRect = kDefaultWindow;
}

// Pieces already set as worn when the object starts count toward the status without being equipped
// again.
void InventoryC::Start() { SettingEquipmentStatus(); }

void InventoryC::Update() {
  // The flag governs only the key; OnOffMenu can still be called by name.
  if (useLegacyUi && Input::GetKeyDown(KeyCode::I)) OnOffMenu();
}

// Window layout (window-relative; docs/roleplay-windows.md): a 48 px close
// button at the top right, a 4 x 4 grid of 52 px stack buttons (a 2 x 4 grid
// of bag places on the equipment page), the hover box and the money line.
namespace {
constexpr Rect kClose{226.f, 22.f, 48.f, 48.f};
constexpr float kCell = 52.f, kPitch = 56.f, kGridX = 30.f;
constexpr Rect kHoverBox{10.f, 300.f, 260.f, 56.f};
constexpr Rect kMoneyLabel{14.f, 358.f, 200.f, 24.f};
// Four cells to a row, left to right and then down. Index 5 with top 76 is column 1, row 1: x = 30
// + 56 = 86, y = 76 + 56 = 132.
Rect Cell(int index, float top) {
  return {kGridX + kPitch * static_cast<float>(index % 4), top + kPitch * static_cast<float>(index / 4), kCell, kCell};
}
std::string HoverText(const std::string& name, const std::string& description) { return name + "\n\n" + description; }
}  // namespace

void InventoryC::OnGUI() {
  if (!menu) return;
  const ItemDataC* db = Database();
  if (!db) return;
  GUI::skin = &skin;
  // The page buttons take their place from the window, 72 px left of its edge, so they follow it
  // when it is dragged.
  const Rect items{windowRect.x - 72.f, windowRect.y + 20.f, 64.f, 48.f};
  const Rect equip{windowRect.x - 72.f, windowRect.y + 76.f, 64.f, 48.f};
  if (GUI::Button(items, "Item")) {
    itemMenu = true;
    equipMenu = false;
  }
  if (GUI::Button(equip, "Equip")) {
    itemMenu = false;
    equipMenu = true;
  }
  if (itemMenu) {
    // The returned rectangle is stored because it carries the drag into the next pass. Both pages
    // share it and the window id, so switching pages keeps the position.
    windowRect = GUI::Window(
        1, windowRect, [this, db](int) { DrawItemPage(*db); }, "Items");
  } else if (equipMenu) {
    windowRect = GUI::Window(
        1, windowRect, [this, db](int) { DrawEquipmentPage(*db); }, "Equipment");
  }
}

void InventoryC::DrawItemPage(const ItemDataC& db) {
  if (GUI::Button(kClose, "X")) OnOffMenu();
  for (int i = 0; i < kStacks; ++i) {
    // An id the database doesn't know falls back to entry 0, so the lookup isn't made with an
    // unknown id.
    const ItemDataC::Usable& item = db.UsableEntry(db.HasUsable(itemSlot[i]) ? itemSlot[i] : 0);
    const std::string count = itemQuantity[i] > 0 ? std::to_string(itemQuantity[i]) : std::string();
    const GUIContent content(count, itemSlot[i] != 0 ? item.icon.Get() : nullptr,
                             itemSlot[i] != 0 ? HoverText(item.itemName, item.description) : std::string());
    // The button call stands first in the condition, so empty and unusable cells are drawn as well
    // and just ignore the click.
    if (GUI::Button(Cell(i, 76.f), content) && itemSlot[i] != 0 && !item.unusable) UseItem(i);
  }
  DrawFooter();
}

void InventoryC::DrawEquipmentPage(const ItemDataC& db) {
  if (GUI::Button(kClose, "X")) OnOffMenu();
  // Builds a cell's content: blank for id 0, otherwise icon and hover text, with entry 0 standing
  // in for an unknown id.
  auto worn = [&db](int id) {
    const ItemDataC::Equip& piece = db.EquipmentEntry(db.HasEquipment(id) ? id : 0);
    return id != 0 ? GUIContent(std::string(), piece.icon.Get(), HoverText(piece.itemName, piece.description))
                   : GUIContent();
  };
  GUI::Label({20.f, 24.f, 100.f, 22.f}, "Weapon");
  // Drawn whether or not the weapon may come off; the flag and the empty test only decide what a
  // click does.
  if (GUI::Button({20.f, 48.f, kCell, kCell}, worn(weaponEquip)) && allowWeaponUnequip && weaponEquip != 0) {
    UnEquip(weaponEquip);
  }
  GUI::Label({140.f, 24.f, 80.f, 22.f}, "Armor");
  if (GUI::Button({140.f, 48.f, kCell, kCell}, worn(armorEquip)) && allowArmorUnequip && armorEquip != 0) {
    UnEquip(armorEquip);
  }
  for (int i = 0; i < kBagPlaces; ++i) {
    // Passing `i` frees this very place for the swap. A click on an empty place passes id 0, which
    // EquipItem turns away.
    if (GUI::Button(Cell(i, 150.f), worn(equipment[i]))) EquipItem(equipment[i], i);
  }
  DrawFooter();
}

void InventoryC::DrawFooter() {
  // The hover text is read here, after the cells that carry it, so both pages call the footer
  // last.
  GUI::Box(kHoverBox, GUI::tooltip);
  GUI::Label(kMoneyLabel, "$ " + std::to_string(cash));
  GUI::DragWindow();
}

void InventoryC::Register(TypeBuilder<InventoryC>& t) {
  using I = InventoryC;
  // The strings are separate from the members, so renaming a member in C++ doesn't change the
  // registered name.
  t.Field("menu", &I::menu)
      .Field("itemMenu", &I::itemMenu)
      .Field("equipMenu", &I::equipMenu)
      .Field("itemSlot", &I::itemSlot)
      .Field("itemQuantity", &I::itemQuantity)
      .Field("equipment", &I::equipment)
      .Field("weaponEquip", &I::weaponEquip)
      .Field("allowWeaponUnequip", &I::allowWeaponUnequip)
      .Field("armorEquip", &I::armorEquip)
      .Field("allowArmorUnequip", &I::allowArmorUnequip)
      .Field("accessoryEquip", &I::accessoryEquip)
      .Field("weapon", &I::weapon)
      .Field("database", &I::database)
      .Field("fistPrefab", &I::fistPrefab)
      .Field("cash", &I::cash)
      .Field("skin", &I::skin)
      .Field("windowRect", &I::windowRect)
      .Field("useLegacyUi", &I::useLegacyUi);
  // Only the methods listed here are registered by name; adding, removing and equipping are left
  // to C++ callers.
  t.Method("UseItem", &I::UseItem).Method("UnEquip", &I::UnEquip);
  t.Method("SettingEquipmentStatus", &I::SettingEquipmentStatus).Method("AutoSortItem", &I::AutoSortItem);
  t.Method("AutoSortEquipment", &I::AutoSortEquipment).Method("RemoveWeaponMesh", &I::RemoveWeaponMesh);
  t.Method("OnOffMenu", &I::OnOffMenu).Method("ResetPosition", &I::ResetPosition);
}

PROWL_REGISTER_COMPONENT(InventoryC);

}  // namespace prowl
