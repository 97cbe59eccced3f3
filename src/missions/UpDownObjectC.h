#pragma once
// Moves its object along its own axes and turns back after each `duration`
// (a bobbing beacon). Each leg lasts one frame longer than `duration`: the
// turning frame still moves.

#include "platform/core/Component.h"

namespace prowl {

class UpDownObjectC : public Component {
  PROWL_COMPONENT(UpDownObjectC, Component)
 public:
  float moveX = 0.f;  // (units per second)
  float moveY = 5.f;
  float moveZ = 0.f;
  float duration = 1.f;  // (s) a leg
  float wait = 0.f;      // (s) into the leg

  void Update() override;

  static void Register(TypeBuilder<UpDownObjectC>& t);
};

}  // namespace prowl
