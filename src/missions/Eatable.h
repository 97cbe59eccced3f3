#pragma once
// How far a carcass has been eaten through the hold-to-eat button, so a
// meal left half-way resumes where it was.

#include "platform/core/Component.h"

namespace prowl {

class Eatable : public Component {
  PROWL_COMPONENT(Eatable, Component)
 public:
  float eatDone = 0.f;  // 0..1

  static void Register(TypeBuilder<Eatable>& t);
};

}  // namespace prowl
