#pragma once
// Line shapes for the debug view (F3): subsystems add their shapes (physics:
// colliders) through a RenderSystem debug provider each frame it is on.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace prowl {

class DebugLines {
 public:
  void Line(const Vec3& from, const Vec3& to, const Color& color);
  // A box of half extents `half` about `center`, turned by `rotation`.
  void Box(const Vec3& center, const Vec3& half, const Quat& rotation, const Color& color);
  // Three great circles.
  void Sphere(const Vec3& center, float radius, const Color& color);
  // A capsule between the centres of its end spheres.
  void Capsule(const Vec3& from, const Vec3& to, float radius, const Color& color);

  const std::vector<ColoredVertex>& Vertices() const { return vertices_; }
  void Clear() { vertices_.clear(); }

 private:
  void Circle(const Vec3& center, const Vec3& u, const Vec3& v, float radius, const Color& color, float fromAngle = 0.f,
              float toAngle = 360.f);
  std::vector<ColoredVertex> vertices_;
};

}  // namespace prowl
