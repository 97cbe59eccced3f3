#pragma once
// The item database: usable items (potions, materials) and equipment, each
// referred to by its index; entry 0 of each list is "nothing" and carries
// zero statistics. Inventories, pick-ups, shops and crafting stations read it.

#include <string>
#include <vector>

#include "combat/Resist.h"
#include "combat/SkillSetting.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace prowl {

// Kind of a worn piece: one of each is worn at a time.
enum class EqType { Weapon = 0, Armor = 1, Accessory = 2 };
PROWL_ENUM(EqType, {"Weapon", 0}, {"Armor", 1}, {"Accessory", 2})

// Kind of a pick-up or recipe entry: an item stack or a bag piece.
enum class ItType { Usable = 0, Equipment = 1 };
PROWL_ENUM(ItType, {"Usable", 0}, {"Equipment", 1})

class ItemDataC : public Component {
  PROWL_COMPONENT(ItemDataC, Component)
 public:
  struct Usable {
    PROWL_RECORD(Usable)
    std::string itemName;
    AssetRef<Texture> icon;       // the immediate-mode windows
    AssetRef<Sprite> iconSprite;  // the widget canvas
    Color spriteColor{1.f, 1.f, 1.f, 1.f};
    Ref<SceneObject> model;
    std::string description, description2, description3;
    int price = 10;
    int hpRecover = 0, mpRecover = 0;
    int atkPlus = 0, defPlus = 0, matkPlus = 0, mdefPlus = 0;  // permanent, on use
    bool unusable = false;                                     // a material: kept, traded and crafted, never used
    std::string sendMsg;                                       // sent to the user's components on use; "" none
    static void Register(TypeBuilder<Usable>& t);
  };

  struct Equip {
    PROWL_RECORD(Equip)
    std::string itemName;
    AssetRef<Texture> icon;
    AssetRef<Sprite> iconSprite;
    Color spriteColor{1.f, 1.f, 1.f, 1.f};
    std::string description, description2, description3;
    int price = 10;
    Ref<SceneObject> model;       // put into the wearer's weapon holders
    bool assignAllWeapon = true;  // every holder gets the model; false: the first, the others hidden
    int weaponType = 0;           // the animator's int "weaponType"
    int attack = 5, defense = 0, magicAttack = 0, magicDefense = 0;
    EqType EquipmentType = EqType::Weapon;
    Ref<SceneObject> attackPrefab;  // the melee carrier while worn; none keeps the current one
    std::vector<AssetRef<AnimationClip>> attackCombo = std::vector<AssetRef<AnimationClip>>(3);
    AssetRef<AnimationClip> idleAnimation, runAnimation, rightAnimation, leftAnimation, backAnimation, jumpAnimation,
        jumpUpAnimation;
    whileAtk whileAttack = whileAtk::MeleeFwd;
    float attackSpeed = 0.18f;  // (s) after each hit before the next swing
    float attackDelay = 0.12f;  // (s) wind-up of a swing
    Resist statusResist;
    bool canDoubleJump = false;
    int autoGuard = 0, drainTouch = 0, mpReduce = 0;  // (%)
    static void Register(TypeBuilder<Equip>& t);
  };

  std::vector<Usable> usableItem = std::vector<Usable>(3);
  std::vector<Equip> equipment = std::vector<Equip>(3);

  // Whether an id names an entry (0, "nothing", included).
  bool HasUsable(int id) const { return id >= 0 && static_cast<size_t>(id) < usableItem.size(); }
  bool HasEquipment(int id) const { return id >= 0 && static_cast<size_t>(id) < equipment.size(); }
  // The entry of an id; an id outside the table reads as entry 0, with a log
  // line (a database without entries reads as an all-zero record).
  const Usable& UsableEntry(int id) const;
  const Equip& EquipmentEntry(int id) const;

  static void Register(TypeBuilder<ItemDataC>& t);
};

}  // namespace prowl
