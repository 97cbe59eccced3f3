/*
 * Ties a collider component to the physics world: enabling adds it, disabling removes it,
 * destruction makes the world forget it. The world pointer is fetched on enable and kept
 * afterwards.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace prowl {

namespace {
uint64_t NextColliderOrder() {
  static uint64_t next = 0;  // main thread only
  // Counts before returning, so orders start at 1 and no two colliders share one.
  return ++next;
}
}  // namespace

Collider::Collider() : order_(NextColliderOrder()) {}

Rigidbody* Collider::AttachedRigidbody() const { return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr; }

void Collider::WorldPose(Vec3& position, Quat& rotation) const {
  const Transform& transform = GetTransform();
  position = transform.TransformPoint(center);
  rotation = transform.Rotation();
}

void Collider::OnEnable() {
  physics_ = &GetWorld().System<PhysicsWorld>();
  physics_->Add(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

void Collider::OnDestroy() {
  // Null only if the collider was never enabled; one disabled earlier is still forgotten here.
  if (physics_) physics_->Forget(*this);
}

void Collider::Register(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center).Field("layer", &Collider::layer);
}

}  // namespace prowl
