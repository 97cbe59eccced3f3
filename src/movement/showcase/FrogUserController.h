#pragma once
// Drives the FrogCharacter beside it from the keyboard: "Jump" hops,
// "Vertical" and "Horizontal" walk and turn (read every physics step).

#include "platform/core/Component.h"

namespace prowl {

class FrogUserController : public Component {
  PROWL_COMPONENT(FrogUserController, Component)
 public:
  void Update() override;
  void FixedUpdate() override;

  static void Register(TypeBuilder<FrogUserController>&) {}
};

}  // namespace prowl
