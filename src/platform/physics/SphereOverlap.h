#pragma once
// Whether a sphere touches one collider shape, solved exactly in the shape's
// own frame (inside the physics library only). Sphere overlaps ask this of
// the few shapes the broadphase finds near the sphere instead of running
// Bullet's contact generation, which builds contact points for every
// terrain triangle in reach.

#include <LinearMath/btVector3.h>

#include "platform/physics/ColliderShape.h"

class btConcaveShape;

namespace prowl {

// `center` is in the shape's frame (its pose undone); touching counts.
bool SphereTouchesPrimitive(const ColliderShape& shape, const btVector3& center, float radius);
// Any triangle of the mesh shape within `radius` of `center` (the mesh's frame).
bool SphereTouchesMesh(const btConcaveShape& mesh, const btVector3& center, float radius);

}  // namespace prowl
