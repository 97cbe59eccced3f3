/*
 * Rolls a carrier's chance to start an abnormal state on a target it has hit; Start copies the
 * side from a BulletStatusC on the same object, which the side test then uses.
 */
#include "combat/AbnormalStatAttackC.h"

#include "combat/BulletStatusC.h"
#include "combat/StatusC.h"
#include "platform/core/SceneObject.h"

namespace prowl {

void AbnormalStatAttackC::Start() {
  if (const BulletStatusC* carrier = GetComponent<BulletStatusC>()) shooterTag = carrier->shooterTag;
}

void AbnormalStatAttackC::InflictAbnormalStats(SceneObject& target) {
  if (!BulletStatusC::Hurts(shooterTag, target.Tag())) return;
  StatusC* status = target.GetComponent<StatusC>();
  if (!status || chance < 1) return;
  // With chance 30 the 31 draws from 0 to 30 pass; at 99 and above each draw passes.
  if (Rng().Range(0, 100) <= chance) status->ApplyAbnormalStat(static_cast<int>(inflictStatus), statusDuration);
}

void AbnormalStatAttackC::Register(TypeBuilder<AbnormalStatAttackC>& t) {
  t.Field("inflictStatus", &AbnormalStatAttackC::inflictStatus)
      .Field("chance", &AbnormalStatAttackC::chance)
      .Field("statusDuration", &AbnormalStatAttackC::statusDuration)
      .Field("shooterTag", &AbnormalStatAttackC::shooterTag);
}

PROWL_REGISTER_COMPONENT(AbnormalStatAttackC);

}  // namespace prowl
