#pragma once
// The minimap's camera: the renderer's Camera on the same object, made
// orthographic and drawing into a square render target of textureSize pixels
// (the picture the map widget shows), looking straight down. Its
// orthographicSize (on the Camera) is half the ground the map spans.
//
// Map points: (0, 0) the top left of the picture, (1, 1) the bottom right;
// up on the map is the camera's heading (+z unless rotateWithTarget).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace prowl {

class Camera;

class MinimapCamera : public Component {
  PROWL_COMPONENT(MinimapCamera, Component)
 public:
  int textureSize = 256;          // (px) side of the square map picture, 16..2048
  bool rotateWithTarget = false;  // turn the map with the target's heading

  // The renderer's camera (made when the object has none).
  Camera& View();
  // The map point of a world point; inside the picture when both lie in 0..1.
  Vec2 WorldToMap(const Vec3& world) const;
  // The heading the map is drawn with (degrees about +y).
  float MapYaw() const;
  // Looks straight down, turned to `yawDegrees`.
  void FaceDown(float yawDegrees);

  void OnEnable() override;

  static void Register(TypeBuilder<MinimapCamera>& t);
};

}  // namespace prowl
