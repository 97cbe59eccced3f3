/*
 * The capsule is scaled separately along its axis and across it, because it must stay round.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace prowl {

PROWL_REGISTER_COMPONENT(CapsuleCollider);

bool CapsuleCollider::BuildShape(const Vec3& lossyScale, ColliderShape& shape) const {
  const Vec3 scale = glm::abs(lossyScale);
  // An out-of-range direction would index past the scale's three components.
  const int axis = std::clamp(direction, 0, 2);
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  shape = {};
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  shape.radius = std::abs(radius) * across;
  // With the defaults, scale (4, 1, 1) gives radius 2 and height max(2, 4) = 4, a sphere.
  shape.height = std::max(std::abs(height) * scale[axis], 2.f * shape.radius);
  return true;
}

void CapsuleCollider::Register(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace prowl
