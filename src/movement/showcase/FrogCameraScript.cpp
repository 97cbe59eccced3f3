/*
 * Trails a target by closing part of the remaining gap at each physics step, so it slows as it
 * gets near.
 */
#include "movement/showcase/FrogCameraScript.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace prowl {

PROWL_REGISTER_COMPONENT(FrogCameraScript);

void FrogCameraScript::FixedUpdate() {
  const Transform* followed = target.Get();
  if (!followed) return;
  Transform& self = GetTransform();
  const float step = Time().DeltaTime();
  // The clamp prevents overshooting. With a 0.02 s step and the default turnSpeed, the turn below
  // covers 0.004 of the remaining angle.
  self.SetPosition(glm::mix(self.Position(), followed->Position(), std::clamp(step, 0.f, 1.f)));
  self.SetRotation(glm::slerp(self.Rotation(), followed->Rotation(), std::clamp(step * turnSpeed, 0.f, 1.f)));
}

void FrogCameraScript::Register(TypeBuilder<FrogCameraScript>& t) {
  t.Field("target", &FrogCameraScript::target).Field("turnSpeed", &FrogCameraScript::turnSpeed);
}

}  // namespace prowl
