#pragma once
// The character controller: an upright capsule moved by code with
// collide-and-slide. It stops at solid colliders and at other controllers,
// never at triggers (which it enters and reports like any collider), climbs
// steps up to stepOffset while walking on the ground, and refuses slopes
// steeper than slopeLimit that only the step would let it climb.
//
// Move(displacement) happens at once, inside the call, in three passes: up,
// sideways (up to 5 sweeps: on over walkable ground along its plane, sliding
// along walls kept level) and down. It never goes farther down than asked:
// following the ground is the caller's job. Every surface touched is reported
// to each OnControllerColliderHit of this object before Move returns; a
// surface met going down is reported with the normal of the face stood on,
// also where the capsule's rounded end rests on an edge.
//
// The capsule stays upright whatever the object's rotation; centre, height
// and radius scale with the object (radius by the larger of x and z). The
// capsule in the world is the capsule grown by skinWidth: the controller keeps
// that much room around itself, and other movers see the grown capsule.

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"

namespace prowl {

// Sides that touched something during the last move (bits of Move's result).
namespace CollisionFlags {
inline constexpr int None = 0;
inline constexpr int Sides = 1;
inline constexpr int Above = 2;
inline constexpr int Below = 4;
}  // namespace CollisionFlags

class CharacterController : public Collider {
  PROWL_COMPONENT(CharacterController, Collider)
 public:
  float height = 2.f;       // (m) end to end
  float radius = 0.5f;      // (m)
  float slopeLimit = 45.f;  // (deg) steepest ground the step may climb onto
  float stepOffset = 0.3f;  // (m) tallest step climbed while walking on the ground
  float skinWidth = 0.08f;  // (m) room kept around the capsule

  // State after the last move (read; the controller writes them).
  bool isGrounded = false;  // the last move touched something below
  int collisionFlags = CollisionFlags::None;
  Vec3 velocity{0.f};  // (m/s) distance actually moved over the frame or step length

  // Moves by `displacement` (m, world space); returns the collision flags.
  // A switched-off controller does not move and returns None.
  int Move(const Vec3& displacement);
  // Moves at `speed` (m/s, only x and z count) for the frame or step length,
  // adding gravity that builds up while airborne; returns isGrounded.
  bool SimpleMove(const Vec3& speed);

  bool BuildShape(const Vec3& lossyScale, ColliderShape& shape) const override;
  void WorldPose(Vec3& position, Quat& rotation) const override;
  Json DebugState() const override;

  static void Register(TypeBuilder<CharacterController>& t);

 private:
  friend class ControllerMover;
  float fallSpeed_ = 0.f;  // (m/s) SimpleMove's own gravity, negative downward
  bool standing_ = false;  // on the ground after the last move that went down: the step pass applies
};

}  // namespace prowl
