#pragma once
// A plain test projectile: 0.1 units along its forward axis every frame,
// gone after 10 s; an object named "Cube" it enters goes with it.

#include "platform/core/Component.h"

namespace prowl {

class Bullet : public Component {
  PROWL_COMPONENT(Bullet, Component)
 public:
  static constexpr float kStepPerFrame = 0.1f;  // (units)
  static constexpr double kLifetime = 10.0;     // (s)

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  static void Register(TypeBuilder<Bullet>&) {}
};

}  // namespace prowl
