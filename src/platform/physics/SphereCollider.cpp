/*
 * Describes a sphere to the physics library from its radius and the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace prowl {

PROWL_REGISTER_COMPONENT(SphereCollider);

bool SphereCollider::BuildShape(const Vec3& lossyScale, ColliderShape& shape) const {
  const Vec3 scale = glm::abs(lossyScale);
  shape = {};
  shape.kind = ColliderShape::Kind::Sphere;
  // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
  shape.radius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
  return true;
}

void SphereCollider::Register(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }

}  // namespace prowl
