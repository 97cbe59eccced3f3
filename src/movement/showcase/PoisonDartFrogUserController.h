#pragma once
// Drives the PoisonDartFrogCharacter beside it from the keyboard: "Fire1"
// attacks, "Jump" jumps, H flinches, E eats, K dies, R comes back, W hops
// forward, A left, D right; "Vertical" and "Horizontal" walk and turn (read
// every physics step). W, A and D also move the axes: a hop comes with a step.

#include "platform/core/Component.h"

namespace prowl {

class PoisonDartFrogUserController : public Component {
  PROWL_COMPONENT(PoisonDartFrogUserController, Component)
 public:
  void Update() override;
  void FixedUpdate() override;

  static void Register(TypeBuilder<PoisonDartFrogUserController>&) {}
};

}  // namespace prowl
