/*
 * Each accessor forwards to the other collider at call time, so collider must be non-null and
 * still alive.
 */
#include "platform/physics/Collision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace prowl {

SceneObject& Collision::Object() const { return collider->Object(); }
Transform& Collision::GetTransform() const { return collider->GetTransform(); }
Rigidbody* Collision::AttachedRigidbody() const { return collider->AttachedRigidbody(); }

}  // namespace prowl
