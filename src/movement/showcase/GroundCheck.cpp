/*
 * Casts one downward ray; triggers are ignored, so a trigger volume alone isn't ground.
 */
#include "movement/showcase/GroundCheck.h"

#include "platform/physics/Physics.h"

namespace prowl {

bool GroundBelow(const Vec3& from, float distance, const SceneObject& model) {
  return Physics::Raycast(from, Vec3(0.f, -1.f, 0.f), distance, QueryTriggerInteraction::Ignore, &model);
}

}  // namespace prowl
