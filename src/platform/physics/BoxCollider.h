#pragma once
// A box collider.

#include "platform/physics/Collider.h"

namespace prowl {

class BoxCollider : public Collider {
  PROWL_COMPONENT(BoxCollider, Collider)
 public:
  Vec3 size{1.f};  // (m) full edge lengths in the object's local space

  bool BuildShape(const Vec3& lossyScale, ColliderShape& shape) const override;

  static void Register(TypeBuilder<BoxCollider>& t);
};

}  // namespace prowl
