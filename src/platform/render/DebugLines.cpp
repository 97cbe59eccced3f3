/*
 * Builds wireframe shapes on the CPU as a flat list of coloured vertices. Each shape is broken
 * down into calls to Line, which appends two vertices per segment, so the list can be drawn as
 * separate GL_LINES pairs. Shapes pile up until Clear is called.
 */
#include "platform/render/DebugLines.h"

#include <cmath>

namespace prowl {

void DebugLines::Line(const Vec3& from, const Vec3& to, const Color& color) {
  vertices_.push_back({from, color, {0.f, 0.f}});
  vertices_.push_back({to, color, {0.f, 0.f}});
}

void DebugLines::Box(const Vec3& center, const Vec3& half, const Quat& rotation, const Color& color) {
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The bits of the index pick the signs: corner 5 is binary 101, so it sits at +x, -y, +z.
    const Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    corners[i] = center + rotation * local;
  }
  for (int i = 0; i < 8; ++i) {
    for (int bit : {1, 2, 4}) {
      // An edge joins two corners that differ in one bit. Drawing only from the end where the bit
      // is clear gives 12 edges, not 24.
      if (!(i & bit)) Line(corners[i], corners[i | bit], color);
    }
  }
}

void DebugLines::Circle(const Vec3& center, const Vec3& u, const Vec3& v, float radius, const Color& color,
                        float fromAngle, float toAngle) {
  constexpr int kSteps = 24;
  Vec3 previous;
  // The loop is inclusive because 24 segments need 25 points: 15 degrees apart for a full circle,
  // 7.5 for a half.
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = glm::radians(fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / kSteps);
    const Vec3 point = center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
    if (i > 0) Line(previous, point, color);
    previous = point;
  }
}

void DebugLines::Sphere(const Vec3& center, float radius, const Color& color) {
  Circle(center, axis::kRight, axis::kUp, radius, color);
  Circle(center, axis::kRight, axis::kForward, radius, color);
  Circle(center, axis::kUp, axis::kForward, radius, color);
}

void DebugLines::Capsule(const Vec3& from, const Vec3& to, float radius, const Color& color) {
  Vec3 along = SafeNormalize(to - from);
  // Coinciding ends have no direction, so any axis will do and the capsule becomes a sphere.
  if (along == Vec3(0.f)) along = axis::kUp;
  // The helper must not be nearly parallel to the axis, or the cross product shrinks to zero and
  // cannot be normalized.
  const Vec3 helper = std::abs(along.y) < 0.9f ? axis::kUp : axis::kRight;
  const Vec3 u = glm::normalize(glm::cross(along, helper));
  const Vec3 v = glm::cross(along, u);
  Circle(from, u, v, radius, color);
  Circle(to, u, v, radius, color);
  for (const Vec3& side : {u, -u, v, -v}) Line(from + side * radius, to + side * radius, color);
  // End caps: half circles bulging outward.
  Circle(to, u, along, radius, color, 0.f, 180.f);
  Circle(to, v, along, radius, color, 0.f, 180.f);
  Circle(from, u, -along, radius, color, 0.f, 180.f);
  Circle(from, v, -along, radius, color, 0.f, 180.f);
}

}  // namespace prowl
