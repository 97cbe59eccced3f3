#pragma once
// The answer of a ray or line query. The collider pointer is good for the
// frame it was found in; hold a Ref<Collider> to keep it longer.

#include "platform/core/Math.h"

namespace prowl {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0.f};       // (m) world point where the ray meets the surface
  Vec3 normal{0.f};      // unit surface normal at the point, facing the ray's origin side
  float distance = 0.f;  // (m) from the ray's origin

  SceneObject& Object() const;
  Transform& GetTransform() const;
  Rigidbody* AttachedRigidbody() const;
};

// Whether ray and overlap queries see trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

}  // namespace prowl
