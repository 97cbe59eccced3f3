#pragma once
// One skill: what its cast costs, plays and spawns. The attack controller's
// three slots and the skill database hold these records.

#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/core/TypeRegistry.h"

namespace prowl {

class Sprite;

// Movement while a swing or a cast runs: a lunge forward, standing still, or free.
enum class whileAtk { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };
PROWL_ENUM(whileAtk, {"MeleeFwd", 0}, {"Immobile", 1}, {"WalkFree", 2})

struct SkillSetting {
  PROWL_RECORD(SkillSetting)
  std::string skillName;
  AssetRef<Sprite> icon;
  Ref<SceneObject> skillPrefab;  // the carrier; a slot without one cannot be cast
  AssetRef<AnimationClip> skillAnimation;
  int manaCost = 10;
  float castTime = 0.5f;          // (s) from the cast's start to the carrier
  float skillDelay = 0.3f;        // (s) recovery after the carrier
  float attackButtonDelay = 5.f;  // (s) refill of the special-attack button
  std::string description;
  Ref<SceneObject> castEffect;  // shown on the creature while casting
  std::string sendMsg;          // sent to the creature's components at the cast; "" none
  whileAtk whileAttack = whileAtk::Immobile;

  static void Register(TypeBuilder<SkillSetting>& t);
};

}  // namespace prowl
