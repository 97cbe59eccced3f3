/*
 * Flies a carrier in a straight line and ends it on a timer or on an enemy. Start takes over the
 * carrier's effect and prepares the body, Update moves the object, and the trigger handler removes
 * it. No damage is dealt here.
 */
#include "combat/BulletShotC.h"

#include "combat/BulletStatusC.h"
#include "combat/CarrierSupport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace prowl {

void BulletShotC::Start() {
  if (const BulletStatusC* carrier = GetComponent<BulletStatusC>()) hitEffect = carrier->hitEffect;
  MakeKinematic(Object());
  GetWorld().Destroy(Object(), duration);
}

void BulletShotC::Update() {
  Transform& self = GetTransform();
  // The direction turns with the object and is not normalized, so its length scales the speed:
  // length 1 at 20 units/s moves 0.4 units in a 0.02 s frame.
  self.SetPosition(self.Position() + self.Rotation() * relativeDirection * (Speed * Time().DeltaTime()));
}

void BulletShotC::OnTriggerEnter(Collider& other) {
  SceneObject& target = other.Object();
  if (!target.CompareTag("Enemy")) return;
  const BulletStatusC* carrier = GetComponent<BulletStatusC>();
  // Keeps an enemy's shot from ending on the enemy that fired it.
  if (carrier && carrier->IsOwnSide(target)) return;
  World& world = GetWorld();
  if (hitEffect) world.Instantiate(*hitEffect, target.GetTransform().Position(), target.GetTransform().Rotation());
  world.Destroy(Object());
}

void BulletShotC::Register(TypeBuilder<BulletShotC>& t) {
  t.Field("Speed", &BulletShotC::Speed)
      .Field("relativeDirection", &BulletShotC::relativeDirection)
      .Field("duration", &BulletShotC::duration)
      .Field("hitEffect", &BulletShotC::hitEffect);
}

PROWL_REGISTER_COMPONENT(BulletShotC);

}  // namespace prowl
