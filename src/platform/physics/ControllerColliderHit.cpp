/*
 * Answers questions about the touched object by asking its collider, so collider must be set
 * first, as ControllerMover::Report does.
 */
#include "platform/physics/ControllerColliderHit.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace prowl {

SceneObject& ControllerColliderHit::Object() const { return collider->Object(); }
Transform& ControllerColliderHit::GetTransform() const { return collider->GetTransform(); }
Rigidbody* ControllerColliderHit::AttachedRigidbody() const { return collider->AttachedRigidbody(); }

}  // namespace prowl
