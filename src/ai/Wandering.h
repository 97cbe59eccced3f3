#pragma once
// The steps every wandering walker (insects, roaming prey, patrolling
// creatures) shares: a new heading at random and a walk along it through the
// creature's controller.

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

// Turns the object to a whole-degree heading from 0 to 359, keeping its tilt.
inline void FaceRandomHeading(Transform& transform, Random& random) {
  Vec3 angles = transform.EulerAngles();
  angles.y = static_cast<float>(random.Range(0, 360));
  transform.SetEulerAngles(angles);
}

// Walks the object forward at `speed` for `dt` when it has a controller to move with.
inline void WalkForward(SceneObject& object, float speed, float dt) {
  if (auto* controller = object.GetComponent<CharacterController>()) {
    controller->Move(object.GetTransform().Forward() * speed * dt);
  }
}

}  // namespace prowl
