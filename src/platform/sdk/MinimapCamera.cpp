/*
 * Prepares the renderer's camera as a flat view from above when the component is enabled, and
 * projects world points through that same camera so that marks line up with the picture.
 */
#include "platform/sdk/MinimapCamera.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace prowl {

namespace {
constexpr int kMinTextureSize = 16;
constexpr int kMaxTextureSize = 2048;
}  // namespace

Camera& MinimapCamera::View() {
  Camera* camera = Object().GetComponent<Camera>();
  if (!camera) camera = &Object().AddComponent<Camera>();
  return *camera;
}

// Without rotateWithTarget the transform's own yaw is ignored, so OnEnable turns the camera back
// to heading 0.
float MinimapCamera::MapYaw() const { return rotateWithTarget ? GetTransform().EulerAngles().y : 0.f; }

void MinimapCamera::FaceDown(float yawDegrees) { GetTransform().SetEulerAngles({90.f, yawDegrees, 0.f}); }

void MinimapCamera::OnEnable() {
  Camera& camera = View();
  camera.orthographic = true;
  camera.clearFlags = CameraClearFlags::SolidColor;
  // A texture that is already set is kept, so textureSize is read only when there is none; a size
  // of 4000 would give 2048 pixels.
  if (!camera.targetTexture) {
    const int size = std::clamp(textureSize, kMinTextureSize, kMaxTextureSize);
    camera.targetTexture = Texture::CreateRenderTarget(size, size);
  }
  FaceDown(MapYaw());
}

Vec2 MinimapCamera::WorldToMap(const Vec3& world) const {
  const Camera* camera = Object().GetComponent<Camera>();
  // With no renderer camera every point lands in the middle of the picture.
  if (!camera) return {0.5f, 0.5f};
  // Viewport y runs up from the bottom; the picture's rows run down from the top.
  const Vec3 viewport = camera->WorldToViewportPoint(world);
  // A viewport height of 0.75, near the top, becomes 0.25 down the picture.
  return {viewport.x, 1.f - viewport.y};
}

void MinimapCamera::Register(TypeBuilder<MinimapCamera>& t) {
  t.Field("textureSize", &MinimapCamera::textureSize).Field("rotateWithTarget", &MinimapCamera::rotateWithTarget);
}

PROWL_REGISTER_COMPONENT(MinimapCamera);

}  // namespace prowl
