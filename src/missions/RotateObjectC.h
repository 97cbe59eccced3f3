#pragma once
// Spins its object about its own axes (a check-point beacon).

#include "platform/core/Component.h"

namespace prowl {

class RotateObjectC : public Component {
  PROWL_COMPONENT(RotateObjectC, Component)
 public:
  float rotateX = 0.f;  // (degrees per second)
  float rotateY = 5.f;
  float rotateZ = 0.f;

  void Update() override;

  static void Register(TypeBuilder<RotateObjectC>& t);
};

}  // namespace prowl
