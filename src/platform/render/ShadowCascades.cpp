#include "platform/render/ShadowCascades.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace prowl {

void SliceCorners(const ViewSlice& slice, Vec3 (&corners)[8]) {
  int i = 0;
  for (float distance : {slice.nearDistance, slice.farDistance}) {
    const float halfHeight = distance * slice.tanHalfFov, halfWidth = halfHeight * slice.aspect;
    for (float y : {-halfHeight, halfHeight}) {
      for (float x : {-halfWidth, halfWidth}) corners[i++] = Vec3(slice.cameraToWorld * Vec4(x, y, distance, 1.f));
    }
  }
}

Mat4 FitShadowCascade(const ViewSlice& slice, const Vec3& lightDirection, int mapSize, float reach) {
  // The slice's bounding sphere: its centre lies on the view axis where the
  // near and far corners are equally far (or at the far face's centre when
  // the slice is wide), so it is the same sphere at every heading.
  const float n = slice.nearDistance, f = slice.farDistance;
  const float k2 = slice.tanHalfFov * slice.tanHalfFov * (1.f + slice.aspect * slice.aspect);
  const float along = std::min(f, 0.5f * (n + f) * (1.f + k2));
  const float radiusSquared = std::max((f - along) * (f - along) + f * f * k2, (along - n) * (along - n) + n * n * k2);
  // Whole half-metres, so the map's texel size does not change with tiny moves.
  const float radius = std::ceil(std::sqrt(radiusSquared) * 2.f) * 0.5f;
  const Vec3 center = Vec3(slice.cameraToWorld * Vec4(0.f, 0.f, along, 1.f));

  const Vec3 direction =
      SafeNormalize(lightDirection) == Vec3(0.f) ? Vec3(0.f, -1.f, 0.f) : SafeNormalize(lightDirection);
  const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
  const Mat4 light = glm::lookAtLH(Vec3(0.f), direction, up);
  // Snap the centre to the texel grid in light space.
  const float texel = 2.f * radius / static_cast<float>(std::max(mapSize, 1));
  Vec3 lightCenter = Vec3(light * Vec4(center, 1.f));
  lightCenter.x = std::floor(lightCenter.x / texel) * texel;
  lightCenter.y = std::floor(lightCenter.y / texel) * texel;
  const Mat4 projection =
      glm::orthoLH_NO(lightCenter.x - radius, lightCenter.x + radius, lightCenter.y - radius, lightCenter.y + radius,
                      lightCenter.z - radius - reach, lightCenter.z + radius);
  return projection * light;
}

}  // namespace prowl
