#include "platform/sdk/MinimapCamera.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace prowl {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.f;
constexpr float kMinSize = 0.01f;  // (m) a smaller size would divide by (nearly) zero
}  // namespace

float MinimapCamera::MapYaw() const { return rotateWithTarget ? GetTransform().EulerAngles().y : 0.f; }

void MinimapCamera::FaceDown(float yawDegrees) { GetTransform().SetEulerAngles({90.f, yawDegrees, 0.f}); }

void MinimapCamera::OnEnable() { FaceDown(MapYaw()); }

Vec2 MinimapCamera::WorldToMap(const Vec3& world) const {
  const Vec3 centre = GetTransform().Position();
  const float size = std::isfinite(orthographicSize) && orthographicSize > kMinSize ? orthographicSize : kMinSize;
  // Offsets along the map's right and up directions, in metres.
  const float yaw = MapYaw() * kDegreesToRadians;
  const float dx = world.x - centre.x;
  const float dz = world.z - centre.z;
  const float right = dx * std::cos(yaw) - dz * std::sin(yaw);
  const float up = dx * std::sin(yaw) + dz * std::cos(yaw);
  return {0.5f + right / (2.f * size), 0.5f - up / (2.f * size)};
}

void MinimapCamera::Register(TypeBuilder<MinimapCamera>& t) {
  t.Field("orthographicSize", &MinimapCamera::orthographicSize)
      .Field("textureSize", &MinimapCamera::textureSize)
      .Field("rotateWithTarget", &MinimapCamera::rotateWithTarget);
}

PROWL_REGISTER_COMPONENT(MinimapCamera);

}  // namespace prowl
