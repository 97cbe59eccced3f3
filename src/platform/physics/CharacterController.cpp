/*
 * Movement is handed to PhysicsWorld, which does the sweeping; this class prepares the
 * displacement, the capsule and its pose. SimpleMove adds its own falling speed on top of Move and
 * depends on the isGrounded left by the previous move.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(CharacterController);

int CharacterController::Move(const Vec3& displacement) {
  if (!IsActiveAndEnabled()) return CollisionFlags::None;
  return GetWorld().System<PhysicsWorld>().MoveController(*this, Sanitize(displacement));
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = Time().DeltaTime();
  const Vec3 safe = Sanitize(speed);
  const float gravity = GetWorld().System<PhysicsWorld>().gravity.y;
  // Starting from zero still leaves one step of gravity, so a grounded controller keeps pressing
  // down and can find the ground again. With gravity -10 and dt 0.02, fallSpeed_ is -0.2 and the
  // move is -0.004 m.
  if (isGrounded) fallSpeed_ = 0.f;
  fallSpeed_ += gravity * dt;
  Move(Vec3(safe.x * dt, fallSpeed_ * dt, safe.z * dt));
  // isGrounded now describes this move, so a landing drops the built-up speed.
  if (isGrounded) fallSpeed_ = 0.f;
  return isGrounded;
}

bool CharacterController::BuildShape(const Vec3& lossyScale, ColliderShape& shape) const {
  const Vec3 scale = glm::abs(lossyScale);
  const float skin = std::max(skinWidth, 0.f);
  const float capsuleRadius = std::abs(radius) * std::max(scale.x, scale.z);
  const float capsuleHeight = std::max(std::abs(height) * scale.y, 2.f * capsuleRadius);
  shape = {};
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = 1;
  shape.radius = capsuleRadius + skin;
  // Both ends grow by the skin, keeping height at least twice the radius: the defaults at scale 1
  // give radius 0.58 and height 2.16.
  shape.height = capsuleHeight + 2.f * skin;
  return true;
}

void CharacterController::WorldPose(Vec3& position, Quat& rotation) const {
  const Transform& transform = GetTransform();
  // The centre offset is scaled but not rotated, unlike in Collider::WorldPose, so turning the
  // object does not swing the capsule.
  position = transform.Position() + center * transform.LossyScale();
  rotation = IdentityQuat();
}

Json CharacterController::DebugState() const {
  return Json{{"isGrounded", isGrounded},
              {"collisionFlags", collisionFlags},
              {"velocity", {velocity.x, velocity.y, velocity.z}}};
}

void CharacterController::Register(TypeBuilder<CharacterController>& t) {
  t.Field("height", &CharacterController::height)
      .Field("radius", &CharacterController::radius)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace prowl
