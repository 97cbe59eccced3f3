#pragma once
// The minimap's camera: it looks straight down on the world and maps world
// points to points of the map picture. The renderer draws its view into a
// texture of textureSize pixels that the map widget shows.
//
// Map points: (0, 0) the top left of the picture, (1, 1) the bottom right;
// up on the map is the camera's heading (+z when rotateWithTarget is off).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace prowl {

class MinimapCamera : public Component {
  PROWL_COMPONENT(MinimapCamera, Component)
 public:
  float orthographicSize = 20.f;  // (m) half the height of the ground the map shows, > 0
  int textureSize = 256;          // (px) side of the square map picture
  bool rotateWithTarget = false;  // turn the map with the target's heading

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
