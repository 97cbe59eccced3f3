#pragma once
// The showcase's follow camera: every physics step it moves toward its
// target's position by the step time (a fraction; 0.02 of the way at 50
// steps a second) and turns toward the target's rotation by the step time
// times turnSpeed. A rig placed at the frog's side keeps that view.

#include "platform/core/Component.h"

namespace prowl {

class FrogCameraScript : public Component {
  PROWL_COMPONENT(FrogCameraScript, Component)
 public:
  Ref<Transform> target;
  float turnSpeed = 0.2f;

  void FixedUpdate() override;

  static void Register(TypeBuilder<FrogCameraScript>& t);
};

}  // namespace prowl
