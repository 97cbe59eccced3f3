/*
 * Ties a hit volume to the object that made the attack and limits its life. Start reads the effect
 * and the shooter from the BulletStatusC on the same object, so that carrier must be stamped
 * first; damage stays its business. The timer runs with or without a shooter, and a wall can end
 * the volume sooner.
 */
#include "combat/BulletSetParentC.h"

#include "combat/BulletStatusC.h"
#include "combat/CarrierSupport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace prowl {

void BulletSetParentC::Start() {
  const BulletStatusC* carrier = GetComponent<BulletStatusC>();
  if (carrier) hitEffect = carrier->hitEffect;
  Transform& self = GetTransform();
  if (setRotation) self.SetEulerAngles(rotationSetTo);
  if (SceneObject* shooter = carrier ? carrier->shooter.Get() : nullptr) {
    Transform& owner = shooter->GetTransform();
    self.SetParent(&owner);
    // Read after the parent is set, so x and y are those the volume has under its shooter and z
    // alone is replaced.
    const Vec3 at = self.Position();
    self.SetPosition({at.x, at.y, owner.Position().z});
  } else {
    LogOnce(GetWorld(), Object().Name() + ": a hit volume without a shooter stays where it was spawned");
  }
  MakeKinematic(Object());
  GetWorld().Destroy(Object(), duration);
}

void BulletSetParentC::OnTriggerEnter(Collider& other) {
  // A penetrating volume ignores walls here and is left to its timer.
  if (penetrate || !other.CompareTag("Wall")) return;
  const Transform& self = GetTransform();
  SpawnEffect(GetWorld(), hitEffect.Get(), self.Position(), self.Rotation());
  GetWorld().Destroy(Object());
}

void BulletSetParentC::Register(TypeBuilder<BulletSetParentC>& t) {
  t.Field("duration", &BulletSetParentC::duration)
      .Field("penetrate", &BulletSetParentC::penetrate)
      .Field("hitEffect", &BulletSetParentC::hitEffect)
      .Field("setRotation", &BulletSetParentC::setRotation)
      .Field("rotationSetTo", &BulletSetParentC::rotationSetTo);
}

PROWL_REGISTER_COMPONENT(BulletSetParentC);

}  // namespace prowl
