#pragma once
// What a collision callback receives: the other collider, where the two touch
// and how fast they meet.

#include <vector>

#include "platform/core/Math.h"

namespace prowl {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
  Vec3 point{0.f};         // (m) world position between the two surfaces
  Vec3 normal{0.f};        // unit, from the other collider toward this one
  float separation = 0.f;  // (m) negative while the two overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;        // the other collider (never null in a callback)
  std::vector<ContactPoint> contacts;  // empty on exit
  Vec3 relativeVelocity{0.f};          // (m/s) the other's velocity minus this one's

  SceneObject& Object() const;
  Transform& GetTransform() const;
  // The other collider's rigid body, or null.
  Rigidbody* AttachedRigidbody() const;
};

}  // namespace prowl
