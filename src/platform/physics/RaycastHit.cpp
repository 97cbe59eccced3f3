/*
 * Forwards each accessor to the hit collider, so `collider` must be non-null and still alive when
 * one is called.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace prowl {

SceneObject& RaycastHit::Object() const { return collider->Object(); }
Transform& RaycastHit::GetTransform() const { return collider->GetTransform(); }
Rigidbody* RaycastHit::AttachedRigidbody() const { return collider->AttachedRigidbody(); }

}  // namespace prowl
