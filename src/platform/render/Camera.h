#pragma once
// A view of the world: perspective or orthographic, onto the screen or into
// a render target texture (the minimap). Frame: the camera looks along its
// +z, +y up, +x right (left-handed).
//
// Screen points are in logical pixels (see platform/core/Screen.h) for cameras that draw
// to the screen, or in the target texture's pixels: origin at the bottom
// left, x to the right, y up, z the distance in metres along the view
// direction (negative behind the camera). Interface rectangles have their
// origin at the top left, so a projected point sits at y = Height - sy.
// Viewport points run 0..1 over the same area. All of it works headless.

#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/render/Texture.h"

namespace prowl {

class World;

enum class CameraClearFlags { Skybox, SolidColor, Depth };
PROWL_ENUM(CameraClearFlags, {"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2})

class Camera : public Component {
  PROWL_COMPONENT(Camera, Component)

 public:
  float fieldOfView = 60.f;     // (degrees) vertical, perspective only
  float nearClipPlane = 0.3f;   // (m)
  float farClipPlane = 1000.f;  // (m)
  bool orthographic = false;
  float orthographicSize = 5.f;     // (m) half the view's height
  AssetRef<Texture> targetTexture;  // none: the screen
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  float depth = 0.f;  // screen cameras draw in ascending depth

  // The first enabled camera on an active object tagged "MainCamera"
  // (creation order); null when there is none. Main() asks the world being
  // stepped (World::Current()).
  static Camera* Main();
  static Camera* Main(const World& world);

  // Size of what the camera draws onto: logical screen pixels or texture pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  // z: distance along the view direction.
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  // Rays start on the near plane; perspective rays spread from the eye,
  // orthographic ones run parallel to the view direction. z is ignored.
  Ray ViewportPointToRay(const Vec3& viewport) const;
  Ray ScreenPointToRay(const Vec3& screen) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(TypeBuilder<Camera>& t);
};

}  // namespace prowl
