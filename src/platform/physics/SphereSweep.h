#pragma once
// A sphere swept along a straight line against one triangle, solved exactly
// (inside the physics library only). Bullet's general convex cast iterates
// toward the contact and costs several times more; controllers sweep their
// end spheres over terrain on every move.

#include <LinearMath/btVector3.h>

namespace prowl {

struct SphereSweepHit {
  float fraction = 1.f;  // of the sweep, 0..1
  btVector3 point;       // on the triangle
  btVector3 normal;      // unit, from the triangle toward the sphere
};

// The first contact of a sphere of `radius` moving from `from` by `delta`
// with the triangle (either side), earlier than hit.fraction; false when none.
// A sphere that starts touching reports fraction 0 if it moves toward the triangle.
bool SweepSphereTriangle(const btVector3& from, const btVector3& delta, float radius, const btVector3* triangle,
                         SphereSweepHit& hit);

}  // namespace prowl
