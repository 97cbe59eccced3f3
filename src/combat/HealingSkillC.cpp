/*
 * Runs once at the carrier's start, and either path through Start ends by destroying the carrier.
 * The caster is read from the BulletStatusC on the same object, so its shooter has to be set
 * before Start runs. Heal, pop-up, hit effect and buff follow in that order.
 */
#include "combat/HealingSkillC.h"

#include <string>

#include "combat/BulletStatusC.h"
#include "combat/CarrierSupport.h"
#include "combat/StatusC.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace prowl {

void HealingSkillC::Start() {
  World& world = GetWorld();
  const BulletStatusC* carrier = GetComponent<BulletStatusC>();
  target = carrier ? carrier->shooter : Ref<SceneObject>();
  StatusC* caster = target ? target->GetComponent<StatusC>() : nullptr;
  if (!caster || caster->dead) {
    Log("HealingSkillC: no target");
    world.Destroy(Object());
    return;
  }
  const Transform& at = target->GetTransform();
  if (hpRestore >= 1) {
    variance = ClampVariance(variance);
    const int spread = Rng().Range(100 - variance, 100 + variance);
    // With hpRestore 200 and a spread of 90 the heal is 18000 / 100 = 180. The field is
    // overwritten, so the pop-up shows this rolled amount even when maxHealth cuts the gain short.
    hpRestore = MulSaturated(spread, hpRestore) / 100;
    caster->Heal(hpRestore, 0);
    ShowPopup(world, Popup.Get(), Object(), at.Position(), GetTransform().Rotation(), std::to_string(hpRestore));
  }
  if (hitEffect) SpawnEffect(world, hitEffect.Get(), at.Position(), hitEffect->GetTransform().Rotation());
  // The buff's routine is started on the caster's StatusC, so it outlasts the carrier destroyed
  // below.
  if (buffs != buff::None) caster->ApplyBuff(static_cast<int>(buffs), statusDuration, statusAmount);
  world.Destroy(Object());
}

void HealingSkillC::Register(TypeBuilder<HealingSkillC>& t) {
  t.Field("hpRestore", &HealingSkillC::hpRestore)
      .Field("variance", &HealingSkillC::variance)
      .Field("Popup", &HealingSkillC::Popup)
      .Field("buffs", &HealingSkillC::buffs)
      .Field("statusAmount", &HealingSkillC::statusAmount)
      .Field("statusDuration", &HealingSkillC::statusDuration)
      .Field("hitEffect", &HealingSkillC::hitEffect)
      .Field("target", &HealingSkillC::target);
}

PROWL_REGISTER_COMPONENT(HealingSkillC);

}  // namespace prowl
