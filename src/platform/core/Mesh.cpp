/*
 * Grows a box over the mesh positions, seeded with the first so the origin is not drawn in.
 */
#include "platform/core/Mesh.h"

namespace prowl {

void Mesh::Bounds(Vec3& min, Vec3& max) const {
  if (positions.empty()) {
    min = max = Vec3(0.f);
    return;
  }
  min = max = positions.front();
  for (const Vec3& p : positions) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

}  // namespace prowl
