#pragma once
// The AI benchmarks' stand-in for the player: it walks round a circle of 6 m
// about the den through its character controller, so hunters notice, chase
// and lose it as they would the spider.

#include "platform/core/Component.h"

namespace prowl {

class DenCircler : public Component {
  PROWL_COMPONENT(DenCircler, Component)
 public:
  float angle = 0.f;
  void Update() override;
  static void Register(TypeBuilder<DenCircler>&) {}
};

}  // namespace prowl
