#pragma once
// Keeps its object turned toward a point (a floating bar facing the camera);
// without a target, toward the main camera, so one template serves every
// enemy of a scene.

#include "platform/core/Component.h"

namespace prowl {

class CameraLookAt : public Component {
  PROWL_COMPONENT(CameraLookAt, Component)
 public:
  Ref<Transform> target;  // empty: the main camera

  void Update() override;

  static void Register(TypeBuilder<CameraLookAt>& t);
};

}  // namespace prowl
