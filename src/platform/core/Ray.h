#pragma once
// A half-line in world space: cameras make them from screen points, physics
// casts them.

#include "platform/core/Math.h"

namespace prowl {

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{axis::kForward};  // unit length, or zero for a degenerate ray

  Ray() = default;
  Ray(const Vec3& from, const Vec3& towards) : origin(from), direction(SafeNormalize(towards)) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace prowl
