/*
 * Gathers what callers ask of a body into pending sums and target poses, which stay here for
 * PhysicsScene, a friend of the class, to use. Enabling and disabling add the body to its world's
 * PhysicsWorld and take it out.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Rigidbody);

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  const Vec3 safe = Sanitize(force);
  // Scaling by mass lets four modes share two sums. With mass 2, an acceleration of 3 adds a force
  // of 6; the mass at the time of the call counts.
  switch (mode) {
    case ForceMode::Force: pendingForce_ += safe; break;
    case ForceMode::Acceleration: pendingForce_ += safe * mass; break;
    case ForceMode::Impulse: pendingImpulse_ += safe; break;
    case ForceMode::VelocityChange: pendingImpulse_ += safe * mass; break;
  }
}

void Rigidbody::MovePosition(const Vec3& position) {
  targetPosition_ = Sanitize(position);
  // The flag marks a request, since any position, the origin included, is a valid target. A later
  // call replaces the earlier one.
  hasTargetPosition_ = true;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  targetRotation_ = SanitizeRotation(rotation);
  hasTargetRotation_ = true;
}

// A body that was never enabled has no world yet and answers false.
bool Rigidbody::IsSleeping() const { return physics_ && physics_->IsSleeping(*this); }

void Rigidbody::OnEnable() {
  physics_ = &GetWorld().System<PhysicsWorld>();
  physics_->Add(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

Json Rigidbody::DebugState() const { return Json{{"sleeping", IsSleeping()}}; }

void Rigidbody::Register(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Field("velocity", &Rigidbody::velocity)
      .Field("angularVelocity", &Rigidbody::angularVelocity);
}

}  // namespace prowl
