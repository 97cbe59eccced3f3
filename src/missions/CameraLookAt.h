#pragma once
// Keeps its object turned toward a point (a floating bar facing the camera).

#include "platform/core/Component.h"

namespace prowl {

class CameraLookAt : public Component {
  PROWL_COMPONENT(CameraLookAt, Component)
 public:
  Ref<Transform> target;

  void Update() override;

  static void Register(TypeBuilder<CameraLookAt>& t);
};

}  // namespace prowl
