/*
 * Advances an angle by 0.4 rad/s, about 15.7 s a lap, and asks the character controller to cover
 * the whole horizontal gap each frame.
 */
#include "DenCircler.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"

namespace prowl {

void DenCircler::Update() {
  angle += 0.4f * static_cast<float>(Time().DeltaTime());
  const Vec3 at(6.f * std::cos(angle), 0.f, 10.f + 6.f * std::sin(angle));
  Vec3 step = at - GetTransform().Position();
  step.y = 0.f;
  GetComponent<CharacterController>()->Move(step);
}

PROWL_REGISTER_COMPONENT(DenCircler);

}  // namespace prowl
