/*
 * Answers sphere contact by finding the shape's nearest point to the sphere's centre and comparing
 * the distance with the radius. Primitives are solved directly in their own frame, while a mesh
 * hands its nearby triangles one by one to a callback that remembers whether any touched.
 */
#include "platform/physics/SphereOverlap.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>

namespace prowl {

namespace {

btVector3 ClosestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  // A segment of zero length would divide by zero, so it answers its first end.
  const btScalar t = length2 > 0 ? std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : btScalar(0);
  return a + ab * t;
}

// The point of triangle abc nearest to p (by the triangle's Voronoi regions).
btVector3 ClosestOnTriangle(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& p) {
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const btScalar vc = d1 * d4 - d3 * d2;
  // Beyond edge ab the answer is a projection onto it. With a (0,0,0), b (4,0,0), c (0,4,0) and p
  // (1,-2,0), d1 is 4, d3 is -12 and vc is -128, giving 4/16 along ab, or (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const btScalar vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const btScalar va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const btScalar sum = va + vb + vc;
  if (!(sum > 0)) return ClosestOnSegment(a, b, p);  // a degenerate triangle
  return a + ab * (vb / sum) + ac * (vc / sum);
}

struct TouchedTriangle : btTriangleCallback {
  TouchedTriangle(const btVector3& center, float radius) : center_(center), radius2_(radius * radius) {}
  void processTriangle(btVector3* triangle, int, int) override {
    // Once one triangle touches, the rest skip the costly test, as this callback has no way to
    // stop the traversal.
    if (!touched &&
        (ClosestOnTriangle(triangle[0], triangle[1], triangle[2], center_) - center_).length2() <= radius2_) {
      touched = true;
    }
  }
  bool touched = false;

 private:
  btVector3 center_;
  btScalar radius2_;
};

}  // namespace

bool SphereTouchesPrimitive(const ColliderShape& shape, const btVector3& center, float radius) {
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere: return center.length() <= shape.radius + radius;
    case ColliderShape::Kind::Capsule: {
      btVector3 half(0, 0, 0);
      // The core segment excludes the round ends: height 2 and radius 0.5 give a half length of
      // 0.5. A height below twice the radius clamps to 0, leaving a sphere.
      half[shape.axis] = std::max(shape.height * 0.5f - shape.radius, 0.f);
      return (ClosestOnSegment(-half, half, center) - center).length() <= shape.radius + radius;
    }
    case ColliderShape::Kind::Box: {
      const btVector3 half(shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z);
      btVector3 nearest = center;
      // Clamping each axis to the box gives its nearest point; a centre inside stays put, at
      // distance 0.
      nearest.setMax(-half);
      nearest.setMin(half);
      return (nearest - center).length() <= radius;
    }
    case ColliderShape::Kind::Mesh: break;
  }
  return false;
}

bool SphereTouchesMesh(const btConcaveShape& mesh, const btVector3& center, float radius) {
  TouchedTriangle callback(center, radius);
  const btVector3 reach(radius, radius, radius);
  // The box only narrows the candidates; a triangle near its corner can still lie beyond the
  // radius, so the callback measures each one.
  mesh.processAllTriangles(&callback, center - reach, center + reach);
  return callback.touched;
}

}  // namespace prowl
