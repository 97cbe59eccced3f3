/*
 * Steps its object forward by a fixed distance per frame rather than per second, 6 units/s at 60
 * frames/s, until its lifetime or a "Cube" ends it.
 */
#include "combat/Bullet.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace prowl {

void Bullet::Start() { GetWorld().Destroy(Object(), kLifetime); }

void Bullet::Update() {
  Transform& self = GetTransform();
  self.SetPosition(self.Position() + self.Forward() * kStepPerFrame);
}

void Bullet::OnTriggerEnter(Collider& other) {
  if (other.Object().Name() != "Cube") return;
  GetWorld().Destroy(other.Object());
  GetWorld().Destroy(Object());
}

PROWL_REGISTER_COMPONENT(Bullet);

}  // namespace prowl
