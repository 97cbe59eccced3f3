#pragma once
// Turns its object slowly about the world's up axis (a ring of clouds),
// whatever the object's own tilt.

#include "platform/core/Component.h"

namespace prowl {

class GroundRotate : public Component {
  PROWL_COMPONENT(GroundRotate, Component)
 public:
  static constexpr float kDegreesPerSecond = 5.f;

  Ref<Transform> localTransform;  // its own placement

  void Awake() override;
  void Update() override;

  static void Register(TypeBuilder<GroundRotate>& t);
};

}  // namespace prowl
