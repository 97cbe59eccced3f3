/*
 * Carries one attack from its stamping to its contacts. Setting rolls the damage in advance, so
 * the targets of a penetrating carrier are all offered the same totalDamage. A trigger entry goes
 * through occupants_ to Contact, which drops the shooter's own side, sends targets it can hurt to
 * Hit and the rest to Land. Hit stores the target's answer in popDamage, and the pop-up and Drain
 * work from that answer, not from totalDamage.
 */
#include "combat/BulletStatusC.h"

#include <algorithm>

#include "combat/CarrierSupport.h"
#include "combat/StatusC.h"
#include "game/AbnormalStatAttack.h"
#include "game/EnemyHealthDisplay.h"
#include "game/MissionTable.h"
#include "game/WebMissionLink.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace prowl {

// Keeps the spread within 1..100: 0 becomes 1, 15 stays, 150 becomes 100. Above 100 the lower
// bound 100 - variance in Setting would be negative.
int ClampVariance(int variance) {
  if (variance > 99) return 100;
  if (variance < 2) return 1;
  return variance;
}

// Player carriers do not hurt allies, and enemy carriers do not hurt other enemies. A shooter tag
// other than these two hurts nobody, so its contacts go to Land.
bool BulletStatusC::Hurts(const std::string& shooterTag, const std::string& targetTag) {
  if (shooterTag == "Player") return targetTag == "Enemy";
  if (shooterTag == "Enemy") return targetTag == "Player" || targetTag == "Ally";
  return false;
}

void BulletStatusC::Setting(int str, int mag, const std::string& tag, SceneObject* owner) {
  shooterTag = tag;
  shooter = Ref<SceneObject>(owner);
  playerAttack = AttackType == AtkType::Physic ? str : mag;
  const int own = damageMax > damage ? Rng().Range(damage, damageMax) : damage;
  const int spread = Rng().Range(100 - variance, 100 + variance);
  // The spread is a percentage around 100: attack 5, own roll 12 and spread 90 give 90 * 17 / 100
  // = 15, the fraction dropped. The sum and the product saturate, so huge totals do not wrap
  // around.
  totalDamage = MulSaturated(spread, AddSaturated(playerAttack, own)) / 100;
}

void BulletStatusC::Start() { variance = ClampVariance(variance); }

bool BulletStatusC::IsOwnSide(const SceneObject& object) const {
  // With no shooter to compare against, nothing counts as own side.
  const SceneObject* owner = shooter.Get();
  return owner && object.GetTransform().IsChildOf(owner->GetTransform());
}

void BulletStatusC::OnTriggerEnter(Collider& other) {
  if (SceneObject* arrived = occupants_.Enter(other)) Contact(*arrived);
}

void BulletStatusC::OnTriggerExit(Collider& other) { occupants_.Exit(other); }

void BulletStatusC::Contact(SceneObject& target) {
  // Tested before the tags, so a carrier spawned inside its shooter does not leave its web there.
  if (IsOwnSide(target)) return;
  const bool playerSide = shooterTag == "Player";
  if (!Hurts(shooterTag, target.Tag())) {
    Land(target);
    return;
  }
  StatusC* status = target.GetComponent<StatusC>();
  if (!status) {
    LogOnce(GetWorld(), Object().Name() + ": " + target.Name() + " has no StatusC; its hits are ignored");
    return;
  }
  Hit(target, *status, playerSide);
}

void BulletStatusC::Hit(SceneObject& target, StatusC& status, bool playerSide) {
  // Read before the hit, which may kill: the killing blow still drains life, later hits on the
  // body do not.
  const bool alreadyDead = status.dead;
  const std::string answer = TakeHit(status, totalDamage, static_cast<int>(element), AttackType == AtkType::Magic);
  // An empty answer ends the hit before anything is shown or inflicted, and the carrier stays even
  // if it does not penetrate.
  if (answer.empty()) {
    LogOnce(GetWorld(), Object().Name() + ": " + target.Name() + " gave no damage answer; the hit is ignored");
    return;
  }
  popDamage = answer;
  // Reached with any answer that is not empty, "Miss" included.
  if (AbnormalStatAttack* abnormal = GetComponent<AbnormalStatAttack>()) abnormal->InflictAbnormalStats(target);
  World& world = GetWorld();
  const Transform& self = GetTransform();
  if (playerSide) {
    ShowEnemyHealth(target, status);
    ShowPopup(world, Popup.Get(), Object(), target.GetTransform().Position(), self.Rotation(), popDamage);
  } else {
    ShowPopup(world, Popup.Get(), Object(), self.Position(), self.Rotation(), popDamage);
  }
  SpawnEffect(world, hitEffect.Get(), self.Position(), self.Rotation());
  // The direction points from the carrier to the target, so it pushes away from the hit.
  if (flinch) target.SendMessage("Flinch", SafeNormalize(target.GetTransform().Position() - self.Position()));
  if (!alreadyDead) Drain();
  if (!penetrate) world.Destroy(Object());
}

void BulletStatusC::ShowEnemyHealth(SceneObject& target, const StatusC& status) {
  SceneObject* owner = shooter.Get();
  if (!owner) return;
  if (EnemyHealthDisplay* panel = owner->GetComponent<EnemyHealthDisplay>()) {
    panel->GetHP(status.maxHealth, target, target.Name());
  }
}

void BulletStatusC::Drain() {
  SceneObject* owner = shooter.Get();
  if (drainHp < 1 || !owner || IsMissAnswer(popDamage)) return;
  const std::optional<int> dealt = AnswerAmount(popDamage);
  if (!dealt) return;
  // `drainHp` is a percentage with a floor of 1: 20 % of 300 gives 6000 / 100 = 60, while 10 % of
  // 5 gives 50, below 100, and heals 1.
  const int v = MulSaturated(drainHp, *dealt);
  const int heal = v <= 99 ? 1 : v / 100;
  const Vec3 above = owner->GetTransform().Position() + Vec3(0.f, 0.75f, 0.f);
  ShowPopup(GetWorld(), Popup.Get(), Object(), above, GetTransform().Rotation(), std::to_string(heal), true);
  if (StatusC* status = owner->GetComponent<StatusC>()) status->Heal(heal, 0);
}

void BulletStatusC::Land(SceneObject& other) {
  // Without a web template such a contact changes nothing and the carrier goes on.
  if (!SpiderWeb) return;
  World& world = GetWorld();
  WebMissionLink* director = world.FindFirstComponent<WebMissionLink>();
  if (!director) LogOnce(GetWorld(), Object().Name() + ": no mission director in the scene; webs land as in mission 0");
  const int mission = director ? director->MissionIndex() : 0;
  const Transform& self = GetTransform();
  // Where check points are to be webbed, the carrier passes over other objects and lives on; in
  // other missions the first object it cannot hurt takes the web and ends it.
  if (MissionTable::Of(world).Rules(mission).webbedCheckPoints) {
    // A check point already webbed this frame is on its way out: it counts once.
    if (!other.CompareTag("CheckPoint") || other.IsRemovalPending()) return;
    world.Instantiate(*SpiderWeb, self.Position(), self.Rotation());
    director->CountCheckPoint();
    world.Destroy(Object());
    world.Destroy(other);
    return;
  }
  world.Instantiate(*SpiderWeb, self.Position(), self.Rotation());
  world.Destroy(Object());
}

void BulletStatusC::Register(TypeBuilder<BulletStatusC>& t) {
  t.Field("damage", &BulletStatusC::damage)
      .Field("damageMax", &BulletStatusC::damageMax)
      .Field("playerAttack", &BulletStatusC::playerAttack)
      .Field("totalDamage", &BulletStatusC::totalDamage)
      .Field("variance", &BulletStatusC::variance)
      .Field("shooterTag", &BulletStatusC::shooterTag)
      .Field("shooter", &BulletStatusC::shooter)
      .Field("Popup", &BulletStatusC::Popup)
      .Field("hitEffect", &BulletStatusC::hitEffect)
      .Field("SpiderWeb", &BulletStatusC::SpiderWeb)
      .Field("flinch", &BulletStatusC::flinch)
      .Field("penetrate", &BulletStatusC::penetrate)
      .Field("popDamage", &BulletStatusC::popDamage)
      .Field("AttackType", &BulletStatusC::AttackType)
      .Field("element", &BulletStatusC::element)
      .Field("drainHp", &BulletStatusC::drainHp);
}

PROWL_REGISTER_COMPONENT(BulletStatusC);

}  // namespace prowl
