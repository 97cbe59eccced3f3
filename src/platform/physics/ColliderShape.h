#pragma once
// The geometry of one collider in world units (its object's scale applied),
// as the physics world builds it and the debug view draws it.

#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace prowl {

struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };

  Kind kind = Kind::Box;
  Vec3 halfExtents{0.5f};      // (m) box
  float radius = 0.5f;         // (m) sphere, capsule
  float height = 2.f;          // (m) capsule, end to end (at least 2 radius)
  int axis = 1;                // capsule: 0 along x, 1 along y, 2 along z of the pose
  std::shared_ptr<Mesh> mesh;  // mesh: the triangles, in the object's space
  Vec3 meshScale{1.f};         // mesh: the object's scale

  bool operator==(const ColliderShape&) const = default;
};

}  // namespace prowl
