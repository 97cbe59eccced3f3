#pragma once
// The showcase models' ground test: a ray straight down from a point, a given
// length, that skips the model's own colliders.

#include "platform/core/Math.h"

namespace prowl {

class SceneObject;

bool GroundBelow(const Vec3& from, float distance, const SceneObject& model);

}  // namespace prowl
