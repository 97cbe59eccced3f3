#pragma once
// Drives the FrogCharacter2 (or FrogCharacter3) beside it from the keyboard:
// "Jump" leaps, "Fire1" eats, "Vertical" and "Horizontal" walk and turn
// (read every physics step).

#include "platform/core/Component.h"

namespace prowl {

class FrogUserController2 : public Component {
  PROWL_COMPONENT(FrogUserController2, Component)
 public:
  void Update() override;
  void FixedUpdate() override;

  static void Register(TypeBuilder<FrogUserController2>&) {}
};

// The same controller under the showcase's other name.
class FrogUserController3 : public FrogUserController2 {
  PROWL_COMPONENT(FrogUserController3, FrogUserController2)
 public:
  static void Register(TypeBuilder<FrogUserController3>&) {}
};

}  // namespace prowl
