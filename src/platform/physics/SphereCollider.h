#pragma once
// A sphere collider; the largest axis of the object's scale scales the radius.

#include "platform/physics/Collider.h"

namespace prowl {

class SphereCollider : public Collider {
  PROWL_COMPONENT(SphereCollider, Collider)
 public:
  float radius = 0.5f;  // (m)

  bool BuildShape(const Vec3& lossyScale, ColliderShape& shape) const override;

  static void Register(TypeBuilder<SphereCollider>& t);
};

}  // namespace prowl
