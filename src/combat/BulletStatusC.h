#pragma once
// The damage carrier: the short-lived object spawned for every attack. Its
// attacker stamps it with its attack totals and side (Setting); from then on
// the carrier decides by itself, on contact, whom it hurts and how much,
// shows the answer (and the shooter's enemy panel), inflicts its abnormal
// state, flinches the target, drains life for its shooter, leaves
// a web where it lands and counts webbed check points in mission 15.

#include <string>

#include "combat/CombatEnums.h"
#include "platform/core/Component.h"
#include "platform/physics/TriggerOccupants.h"

namespace prowl {

class StatusC;

class BulletStatusC : public Component {
  PROWL_COMPONENT(BulletStatusC, Component)
 public:
  int damage = 10;     // lower bound of the carrier's own roll
  int damageMax = 20;  // upper bound, excluded; at or below `damage` the roll is `damage`
  int playerAttack = 5;
  int totalDamage = 0;                // what the target's intake receives (Setting)
  int variance = 15;                  // (%) spread, 1..100 once started
  std::string shooterTag = "Player";  // "Player" or "Enemy"
  Ref<SceneObject> shooter;
  Ref<SceneObject> Popup;      // pop-up template
  Ref<SceneObject> hitEffect;  // spawned on a hit
  Ref<SceneObject> SpiderWeb;  // left where the carrier lands
  bool flinch = false;
  bool penetrate = false;  // survives its hits
  std::string popDamage;   // the last answer of a target's intake
  AtkType AttackType = AtkType::Physic;
  Elementala element = Elementala::Normal;
  int drainHp = 0;  // (% of the damage dealt) healed to the shooter

  // Stamps the carrier right after it is spawned (before its Start).
  void Setting(int str, int mag, const std::string& tag, SceneObject* owner);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // The shooter or one of its children: a carrier never reacts to them.
  bool IsOwnSide(const SceneObject& object) const;
  // Whether a carrier of `shooterTag` hurts an object of `targetTag`.
  static bool Hurts(const std::string& shooterTag, const std::string& targetTag);

  static void Register(TypeBuilder<BulletStatusC>& t);

 private:
  void Contact(SceneObject& target);
  void Hit(SceneObject& target, StatusC& status, bool playerSide);
  // The shooter's last-enemy panel, when it has one (an ally has none).
  void ShowEnemyHealth(SceneObject& target, const StatusC& status);
  void Drain();
  void Land(SceneObject& other);

  TriggerOccupants occupants_;
};

// The carrier's variance as its start leaves it: 1..100.
int ClampVariance(int variance);

}  // namespace prowl
