#pragma once
// Drives the showcase snake's state machine from the keyboard: every physics
// step "Speed" and "Direction" follow the axes, the animator plays at
// animSpeed, and the booleans "StrifeL", "StrifeR", "Running", "TurnL",
// "TurnR", "Jump1", "Strike" and "Flex" mirror the buttons of those names.
// A controller with two layers gets its second one at full weight.

#include "platform/core/Component.h"

namespace prowl {

class Animator;
class CapsuleCollider;

class SnakeControlScript : public Component {
  PROWL_COMPONENT(SnakeControlScript, Component)
 public:
  static constexpr const char* kButtons[] = {"StrifeL", "StrifeR", "Running", "TurnL",
                                             "TurnR",   "Jump1",   "Strike",  "Flex"};
  // The base layer's idle state, "Base Layer.Idle".
  static int IdleState();

  float animSpeed = 1.f;
  float lookSmoother = 3.f;  // kept for content; the snake turns by its clips
  Ref<Animator> anim;        // the model's; found in the children when empty
  int currentBaseState = 0;  // full-path hash of the base layer's state, each physics step
  Ref<CapsuleCollider> col;

  void Start() override;
  void FixedUpdate() override;

  static void Register(TypeBuilder<SnakeControlScript>& t);
};

}  // namespace prowl
