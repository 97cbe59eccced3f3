#pragma once
// Timed removal of its object (carriers, pop-ups, carcasses): scheduled at
// start, `duration` 0 removes it at once; switching the component off later
// does not cancel it.

#include "game/TimedRemoval.h"
#include "platform/core/Component.h"

namespace prowl {

class DestroyObjectC : public Component, public TimedRemoval {
  PROWL_COMPONENT(DestroyObjectC, Component)
 public:
  float duration = 0.f;  // (s)

  void Start() override;

  static void Register(TypeBuilder<DestroyObjectC>& t);
};

}  // namespace prowl
