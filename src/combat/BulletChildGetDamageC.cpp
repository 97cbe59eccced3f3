/*
 * Hands the damage and side of a master carrier on to the carrier on this component's own object.
 */
#include "combat/BulletChildGetDamageC.h"

#include "combat/BulletStatusC.h"
#include "game/OnceLog.h"
#include "platform/core/SceneObject.h"

namespace prowl {

void BulletChildGetDamageC::Start() {
  const BulletStatusC* from = master ? master->GetComponent<BulletStatusC>() : nullptr;
  BulletStatusC* own = GetComponent<BulletStatusC>();
  if (!from || !own) {
    LogOnce(GetWorld(), Object().Name() + ": a carrier part needs a carrier of its own and a master carrier");
    return;
  }
  // The values are taken once, at start, so the master must already be stamped; a later roll there
  // does not reach this carrier.
  own->totalDamage = from->totalDamage;
  own->shooterTag = from->shooterTag;
}

void BulletChildGetDamageC::Register(TypeBuilder<BulletChildGetDamageC>& t) {
  t.Field("master", &BulletChildGetDamageC::master);
}

PROWL_REGISTER_COMPONENT(BulletChildGetDamageC);

}  // namespace prowl
