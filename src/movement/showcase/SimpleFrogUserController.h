#pragma once
// Drives the SimpleFrogCharacter beside it from the keyboard: "Jump" hops,
// "Vertical" and "Horizontal" walk and turn (read every physics step).

#include "platform/core/Component.h"

namespace prowl {

class SimpleFrogUserController : public Component {
  PROWL_COMPONENT(SimpleFrogUserController, Component)
 public:
  void Update() override;
  void FixedUpdate() override;

  static void Register(TypeBuilder<SimpleFrogUserController>&) {}
};

}  // namespace prowl
