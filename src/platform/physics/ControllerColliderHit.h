#pragma once
// One surface a character controller touched during a move, handed to every
// OnControllerColliderHit of the moved object.

#include "platform/core/Math.h"

namespace prowl {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ControllerColliderHit {
  CharacterController* controller = nullptr;  // the one that moved
  Collider* collider = nullptr;               // what it touched
  Vec3 point{0.f};                            // (m) world contact point
  Vec3 normal{0.f};                           // unit, the touched surface facing the controller
  Vec3 moveDirection{0.f};  // unit direction of the part of the move that touched (up, sideways or down)
  float moveLength = 0.f;   // (m) how far that part went before touching

  SceneObject& Object() const;
  Transform& GetTransform() const;
  Rigidbody* AttachedRigidbody() const;
};

}  // namespace prowl
