/*
 * Answers lookups in the two item tables and registers the record fields by name. Both lookups go
 * through one template that returns a reference in every case, so callers need no null check: a
 * valid id gives its entry, any other gives entry 0, and an empty table gives a shared stand-by
 * record. The reference points into the table itself, so it must not be kept across a change of
 * the table's size.
 */
#include "roleplay/ItemDataC.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace prowl {

namespace {

// With three entries, id 2 returns the third, while id 7 or -1 is logged and returns the first.
// `tableName` serves the log line alone.
template <class Entry>
const Entry& EntryOrNothing(const Component& database, const std::vector<Entry>& table, int id, const char* tableName) {
  if (id >= 0 && static_cast<size_t>(id) < table.size()) return table[static_cast<size_t>(id)];
  // Id 0 gets this far only when the table is empty; it means "nothing", so it is not reported.
  if (id != 0) {
    Log(database.Object().Path(), ": ", tableName, " id ", id, " is outside its table (", table.size(),
        " entries); read as 0");
  }
  // One record per Entry type, built on first need and kept for the whole run, so the returned
  // reference stays valid.
  static const Entry nothing = [] {
    Entry zero;
    // A default record has price 10 and, for equipment, attack 5; both must be cleared for
    // "nothing" to be worth nothing. Usable has no `attack`, so the `requires` test drops this
    // statement for it.
    if constexpr (requires { zero.attack; }) zero.attack = 0;
    zero.price = 0;
    return zero;
  }();
  return table.empty() ? nothing : table.front();
}

}  // namespace

const ItemDataC::Usable& ItemDataC::UsableEntry(int id) const {
  return EntryOrNothing(*this, usableItem, id, "usable item");
}

const ItemDataC::Equip& ItemDataC::EquipmentEntry(int id) const {
  return EntryOrNothing(*this, equipment, id, "equipment");
}

void ItemDataC::Usable::Register(TypeBuilder<Usable>& t) {
  using U = Usable;
  t.Field("itemName", &U::itemName)
      .Field("icon", &U::icon)
      .Field("iconSprite", &U::iconSprite)
      .Field("spriteColor", &U::spriteColor)
      .Field("model", &U::model)
      .Field("description", &U::description)
      .Field("description2", &U::description2)
      .Field("description3", &U::description3)
      .Field("price", &U::price)
      .Field("hpRecover", &U::hpRecover)
      .Field("mpRecover", &U::mpRecover)
      .Field("atkPlus", &U::atkPlus)
      .Field("defPlus", &U::defPlus)
      .Field("matkPlus", &U::matkPlus)
      .Field("mdefPlus", &U::mdefPlus)
      .Field("unusable", &U::unusable)
      .Field("sendMsg", &U::sendMsg);
}

// A field added to Equip needs its own line here to be registered; the name strings are separate
// from the members, so renaming a member leaves its registered name alone.
void ItemDataC::Equip::Register(TypeBuilder<Equip>& t) {
  using E = Equip;
  t.Field("itemName", &E::itemName)
      .Field("icon", &E::icon)
      .Field("iconSprite", &E::iconSprite)
      .Field("spriteColor", &E::spriteColor)
      .Field("description", &E::description)
      .Field("description2", &E::description2)
      .Field("description3", &E::description3)
      .Field("price", &E::price)
      .Field("model", &E::model)
      .Field("assignAllWeapon", &E::assignAllWeapon)
      .Field("weaponType", &E::weaponType)
      .Field("attack", &E::attack)
      .Field("defense", &E::defense)
      .Field("magicAttack", &E::magicAttack)
      .Field("magicDefense", &E::magicDefense)
      .Field("EquipmentType", &E::EquipmentType)
      .Field("attackPrefab", &E::attackPrefab)
      .Field("attackCombo", &E::attackCombo)
      .Field("idleAnimation", &E::idleAnimation)
      .Field("runAnimation", &E::runAnimation)
      .Field("rightAnimation", &E::rightAnimation)
      .Field("leftAnimation", &E::leftAnimation)
      .Field("backAnimation", &E::backAnimation)
      .Field("jumpAnimation", &E::jumpAnimation)
      .Field("jumpUpAnimation", &E::jumpUpAnimation)
      .Field("whileAttack", &E::whileAttack)
      .Field("attackSpeed", &E::attackSpeed)
      .Field("attackDelay", &E::attackDelay)
      .Field("statusResist", &E::statusResist)
      .Field("canDoubleJump", &E::canDoubleJump)
      .Field("autoGuard", &E::autoGuard)
      .Field("drainTouch", &E::drainTouch)
      .Field("mpReduce", &E::mpReduce);
}

void ItemDataC::Register(TypeBuilder<ItemDataC>& t) {
  t.Field("usableItem", &ItemDataC::usableItem).Field("equipment", &ItemDataC::equipment);
}

PROWL_REGISTER_COMPONENT(ItemDataC);

}  // namespace prowl
