#include "platform/physics/SphereSweep.h"

#include <cmath>

namespace prowl {

namespace {

constexpr float kParallel = 1e-12f;

// Earliest t in [0, best) at which |m + d t| = r, with m the start offset
// from the feature; starting inside counts at 0 when moving inward.
bool EarliestTouch(const btVector3& m, const btVector3& d, float radius, float best, float& t) {
  const float a = d.dot(d);
  const float b = m.dot(d);
  const float c = m.dot(m) - radius * radius;
  if (c <= 0.f) {
    if (b >= 0.f) return false;  // inside, moving out or along
    t = 0.f;
    return true;
  }
  if (a < kParallel || b >= 0.f) return false;
  const float discriminant = b * b - a * c;
  if (discriminant < 0.f) return false;
  const float root = (-b - std::sqrt(discriminant)) / a;
  if (root < 0.f || root >= best) return false;
  t = root;
  return true;
}

bool InsideTriangle(const btVector3& p, const btVector3* tri, const btVector3& normal) {
  for (int i = 0; i < 3; ++i) {
    const btVector3& a = tri[i];
    const btVector3& b = tri[(i + 1) % 3];
    if ((b - a).cross(p - a).dot(normal) < 0.f) return false;
  }
  return true;
}

void Take(SphereSweepHit& hit, float t, const btVector3& point, const btVector3& center) {
  const btVector3 away = center - point;
  const float length = away.length();
  if (length <= 0.f) return;
  hit.fraction = t;
  hit.point = point;
  hit.normal = away / length;
}

}  // namespace

bool SweepSphereTriangle(const btVector3& from, const btVector3& delta, float radius, const btVector3* tri,
                         SphereSweepHit& hit) {
  const float before = hit.fraction;
  btVector3 normal = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
  const float area = normal.length();
  if (area < 1e-12f) return false;
  normal /= area;
  const btVector3 wound = normal;  // follows the corner order, for the inside test
  float distance = (from - tri[0]).dot(normal);
  if (distance < 0.f) {
    normal = -normal;
    distance = -distance;
  }
  // The face: the sphere meets the plane inside the triangle.
  const float approach = delta.dot(normal);
  if (approach < 0.f) {
    const float t = distance > radius ? (distance - radius) / -approach : 0.f;
    if (t < hit.fraction) {
      const btVector3 center = from + delta * t;
      const btVector3 onPlane = center - normal * center.dot(normal) + normal * tri[0].dot(normal);
      if (InsideTriangle(onPlane, tri, wound)) {
        hit.fraction = t;
        hit.point = onPlane;
        hit.normal = normal;
        return true;  // nothing on the rim comes earlier than the face
      }
    }
  }
  // The rim: edges, then corners.
  for (int i = 0; i < 3; ++i) {
    const btVector3& a = tri[i];
    const btVector3 edge = tri[(i + 1) % 3] - a;
    const float length2 = edge.dot(edge);
    if (length2 < 1e-12f) continue;
    const btVector3 m = from - a;
    const btVector3 mAcross = m - edge * (m.dot(edge) / length2);
    const btVector3 dAcross = delta - edge * (delta.dot(edge) / length2);
    float t = 0.f;
    if (!EarliestTouch(mAcross, dAcross, radius, hit.fraction, t)) continue;
    const btVector3 center = from + delta * t;
    const float along = (center - a).dot(edge) / length2;
    if (along < 0.f || along > 1.f) continue;
    Take(hit, t, a + edge * along, center);
  }
  for (int i = 0; i < 3; ++i) {
    float t = 0.f;
    if (!EarliestTouch(from - tri[i], delta, radius, hit.fraction, t)) continue;
    Take(hit, t, tri[i], from + delta * t);
  }
  return hit.fraction < before;
}

}  // namespace prowl
