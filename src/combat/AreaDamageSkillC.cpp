/*
 * Deals repeated area damage around its own object, using the figures of the BulletStatusC beside
 * it. Start copies the carrier's settings and pulses once, then Update counts time towards further
 * pulses. Each pulse gathers colliders, drops own-side and repeated targets, and hands the rest to
 * HitOne, which settles damage, popup, flinch and abnormal state in that order.
 */
#include "combat/AreaDamageSkillC.h"

#include <unordered_set>

#include "combat/BulletStatusC.h"
#include "combat/CarrierSupport.h"
#include "combat/StatusC.h"
#include "game/AbnormalStatAttack.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace prowl {

void AreaDamageSkillC::Start() {
  bl = Ref<BulletStatusC>(GetComponent<BulletStatusC>());
  if (!bl) {
    LogOnce(GetWorld(), Object().Name() + ": an area needs a carrier on its own object; it is removed");
    GetWorld().Destroy(Object());
    return;
  }
  // The copies must come before the first Pulse, since HitOne reads them; values set on this
  // component beforehand are overwritten.
  hitEffect = bl->hitEffect;
  popup = bl->Popup;
  attackType = bl->AttackType;
  element = bl->element;
  variance = ClampVariance(bl->variance);
  Pulse();
  if (duration > 0.f) GetWorld().Destroy(Object(), duration);
}

void AreaDamageSkillC::Update() {
  // The frame that pulses adds no time: with delayPerHit 1 and 0.25 s frames, four frames count up
  // and the fifth pulses.
  if (wait >= delayPerHit - static_cast<float>(GameTime::kTolerance)) {
    Pulse();
    wait = 0.f;
  } else {
    wait += Time().DeltaTime();
  }
}

// Colliders come per collider: a character with two is hit once a pulse.
void AreaDamageSkillC::Pulse() {
  // Lives for one pulse, so the next one can hit the same characters again.
  std::unordered_set<uint64_t> hit;
  for (Collider* collider : Physics::OverlapSphere(GetTransform().Position(), radius)) {
    SceneObject& target = collider->Object();
    if (!BulletStatusC::Hurts(bl->shooterTag, target.Tag()) || bl->IsOwnSide(target)) continue;
    if (!hit.insert(target.Serial()).second) continue;
    HitOne(target);
  }
}

void AreaDamageSkillC::HitOne(SceneObject& target) {
  StatusC* status = target.GetComponent<StatusC>();
  if (!status) {
    LogOnce(GetWorld(), Object().Name() + ": " + target.Name() + " has no StatusC; its hits are ignored");
    return;
  }
  World& world = GetWorld();
  const Transform& self = GetTransform();
  const Vec3 at = target.GetTransform().Position();
  SpawnEffect(world, hitEffect.Get(), at, self.Rotation());
  // The upper bound is not drawn: variance 15 gives 85..114, so a totalDamage of 200 becomes
  // 170..228.
  const int spread = Rng().Range(100 - variance, 100 + variance);
  const int amount = MulSaturated(spread, bl->totalDamage) / 100;
  const std::string answer = TakeHit(*status, amount, static_cast<int>(element), attackType == AtkType::Magic);
  if (answer.empty()) {
    LogOnce(GetWorld(), Object().Name() + ": " + target.Name() + " gave no damage answer; the hit is ignored");
    return;
  }
  ShowPopup(world, popup.Get(), Object(), at, self.Rotation(), answer);
  if (bl->flinch) target.SendMessage("Flinch", SafeNormalize(at - self.Position()));
  // A miss still shows its popup and may flinch the target, but starts no abnormal state.
  if (IsMissAnswer(answer)) return;
  if (AbnormalStatAttack* abnormal = GetComponent<AbnormalStatAttack>()) abnormal->InflictAbnormalStats(target);
}

void AreaDamageSkillC::Register(TypeBuilder<AreaDamageSkillC>& t) {
  t.Field("radius", &AreaDamageSkillC::radius)
      .Field("delayPerHit", &AreaDamageSkillC::delayPerHit)
      .Field("duration", &AreaDamageSkillC::duration)
      .Field("element", &AreaDamageSkillC::element)
      .Field("attackType", &AreaDamageSkillC::attackType)
      .Field("wait", &AreaDamageSkillC::wait)
      .Field("bl", &AreaDamageSkillC::bl)
      .Field("variance", &AreaDamageSkillC::variance)
      .Field("popup", &AreaDamageSkillC::popup)
      .Field("hitEffect", &AreaDamageSkillC::hitEffect);
}

PROWL_REGISTER_COMPONENT(AreaDamageSkillC);

}  // namespace prowl
