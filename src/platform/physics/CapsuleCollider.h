#pragma once
// A capsule collider: a cylinder with half-sphere ends along one local axis.

#include "platform/physics/Collider.h"

namespace prowl {

class CapsuleCollider : public Collider {
  PROWL_COMPONENT(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;  // (m)
  float height = 2.f;   // (m) end to end; below 2 radius it is a sphere
  int direction = 1;    // axis in local space: 0 x, 1 y, 2 z

  bool BuildShape(const Vec3& lossyScale, ColliderShape& shape) const override;

  static void Register(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace prowl
