/*
 * Turns a camera's settings and its object's position and rotation into matrices, projected points
 * and picking rays. The point conversions and ProjectionMatrix take their half extents and clip
 * range from the same small helpers, so what is drawn and what is picked agree, even for settings
 * the helpers had to correct. Screen input becomes a viewport point, then a world point, then a
 * ray. OnEnable and OnDisable hand the camera to the world's RenderSystem and take it back.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(Camera);

void Camera::Register(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth);
}

Camera* Camera::Main() {
  const World* world = World::Current();
  return world ? Main(*world) : nullptr;
}

namespace {

Camera* EnabledCameraOn(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    auto* camera = dynamic_cast<Camera*>(component.get());
    if (camera && camera->IsActiveAndEnabled()) return camera;
  }
  return nullptr;
}

}  // namespace

// Asked for every frame (layouts, bars facing the camera), so it walks the
// world's own list of tagged objects.
Camera* Camera::Main(const World& world) {
  for (SceneObject* object : world.WithTag("MainCamera")) {
    // A tagged object whose cameras are all disabled does not end the search; the next tagged
    // object gets its turn.
    if (Camera* camera = EnabledCameraOn(*object)) return camera;
  }
  return nullptr;
}

int Camera::PixelWidth() const { return targetTexture ? targetTexture->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return targetTexture ? targetTexture->Height() : Screen::Height(); }
float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

namespace {
// Near and far kept apart and positive, so no matrix degenerates.
void ClipRange(const Camera& camera, float& nearPlane, float& farPlane) {
  // Finiteness is tested first because a NaN could slip through std::max. Near 5 with far 2 gives
  // far 5.01.
  nearPlane = std::isfinite(camera.nearClipPlane) ? std::max(camera.nearClipPlane, 1e-3f) : 0.3f;
  farPlane = std::isfinite(camera.farClipPlane) ? std::max(camera.farClipPlane, nearPlane + 1e-2f) : 1000.f;
}

float HalfHeightAtUnitDistance(const Camera& camera) {
  // The clamp stays below 180 degrees, where the tangent of the half angle runs off to infinity.
  // 60 degrees gives tan(30) = 0.577.
  const float fov = std::clamp(std::isfinite(camera.fieldOfView) ? camera.fieldOfView : 60.f, 0.01f, 179.f);
  return std::tan(glm::radians(fov) * 0.5f);
}

float OrthographicHalfHeight(const Camera& camera) {
  // Never zero or negative, since WorldToViewportPoint divides by it.
  return std::isfinite(camera.orthographicSize) && camera.orthographicSize > 1e-4f ? camera.orthographicSize : 1e-4f;
}
}  // namespace

Mat4 Camera::ViewMatrix() const {
  const Transform& transform = GetTransform();
  // Scale is left out, so resizing the camera's object does not zoom or skew the view.
  const Mat4 cameraToWorld = glm::translate(Mat4(1.f), transform.Position()) * glm::mat4_cast(transform.Rotation());
  return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
  float nearPlane, farPlane;
  ClipRange(*this, nearPlane, farPlane);
  if (orthographic) {
    const float halfHeight = OrthographicHalfHeight(*this);
    const float halfWidth = halfHeight * Aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
  }
  // The atan undoes the helper's tangent and so yields the clamped angle, the one the point
  // conversions use too.
  return glm::perspectiveLH_NO(2.f * std::atan(HalfHeightAtUnitDistance(*this)), Aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 view = Vec3(ViewMatrix() * Vec4(world, 1.f));
  const float halfHeight = orthographic ? OrthographicHalfHeight(*this) : HalfHeightAtUnitDistance(*this);
  const float halfWidth = halfHeight * Aspect();
  // Perspective divides by the distance along the view; a point exactly in
  // the eye's plane has no image and maps to the viewport centre.
  const float divide = orthographic ? 1.f : (std::abs(view.z) > 1e-7f ? view.z : 1e-7f);
  // At 60 degrees, a point 1 m ahead and 0.577 m up gives y = 0.5 + 0.5 * 1 = 1, the top edge.
  // Behind a perspective camera the divisor is negative and the image is mirrored, so callers must
  // check z.
  return {0.5f + 0.5f * view.x / (halfWidth * divide), 0.5f + 0.5f * view.y / (halfHeight * divide), view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const float halfHeight = orthographic ? OrthographicHalfHeight(*this) : HalfHeightAtUnitDistance(*this);
  const float halfWidth = halfHeight * Aspect();
  // Undoes the perspective divide; at z = 0 each perspective point falls on the eye.
  const float scale = orthographic ? 1.f : viewport.z;
  const Vec3 view((viewport.x * 2.f - 1.f) * halfWidth * scale, (viewport.y * 2.f - 1.f) * halfHeight * scale,
                  viewport.z);
  const Transform& transform = GetTransform();
  return transform.Position() + transform.Rotation() * view;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  return {screen.x / static_cast<float>(std::max(1, PixelWidth())),
          screen.y / static_cast<float>(std::max(1, PixelHeight())), screen.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  float nearPlane, farPlane;
  ClipRange(*this, nearPlane, farPlane);
  // The near distance replaces the caller's z, and being positive it sets start apart from the
  // eye, which gives the perspective ray its direction.
  const Vec3 start = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane});
  if (orthographic) return Ray(start, GetTransform().Forward());
  return Ray(start, start - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { GetWorld().System<RenderSystem>().Add(*this); }
void Camera::OnDisable() { GetWorld().System<RenderSystem>().Remove(*this); }

}  // namespace prowl
