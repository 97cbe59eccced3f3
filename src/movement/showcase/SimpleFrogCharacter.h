#pragma once
// The simplest showcase frog: hops ("Jump") while grounded and walks and
// turns ("Forward", "Turn") on its state machine. Grounded: a ray straight
// down from the model reaches something within groundCheckDistance.

#include "platform/core/Component.h"

namespace prowl {

class Animator;

class SimpleFrogCharacter : public Component {
  PROWL_COMPONENT(SimpleFrogCharacter, Component)
 public:
  float groundCheckDistance = 0.5f;  // (m)
  bool isGrounded = false;

  void Jump();
  void Move(float v, float h);

  void Update() override;

  static void Register(TypeBuilder<SimpleFrogCharacter>& t);

 private:
  Animator* Model() const;
};

}  // namespace prowl
