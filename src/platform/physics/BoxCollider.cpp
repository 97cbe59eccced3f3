/*
 * The box becomes half extents in world units, with abs undoing mirrored scales: size 1 under
 * scale (2, -3, 1) gives (1, 1.5, 0.5).
 */
#include "platform/physics/BoxCollider.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(BoxCollider);

bool BoxCollider::BuildShape(const Vec3& lossyScale, ColliderShape& shape) const {
  shape = {};
  shape.kind = ColliderShape::Kind::Box;
  shape.halfExtents = glm::abs(size * lossyScale) * 0.5f;
  return true;
}

void BoxCollider::Register(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }

}  // namespace prowl
